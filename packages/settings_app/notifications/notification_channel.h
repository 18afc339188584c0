#pragma once
// The App's end of the notification channel: the desktop's notifications are the host's, and App
// reaches them only through these four calls.

#include "base/enum_text.h"
#include "base/iso_time.h"
#include "core/contract/method_channel_router.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::settings_app {

inline const QString kNotificationChannel = QStringLiteral("com.varnel.varnel/notifications");

// Milliseconds since the epoch, rounded down: a time before the epoch still lands on the millisecond
// that contains it.
qint64 epochMillisFloor(Timestamp at);

VARNEL_ENUM(NotificationPermission, authorized, denied, notDetermined, unsupported)

class DesktopNotificationPlatform {
public:
    virtual ~DesktopNotificationPlatform() = default;
    virtual QCoro::Task<NotificationPermission> permission() = 0;
    virtual QCoro::Task<NotificationPermission> requestPermission() = 0;
    // True when the host took the notification: shown now, or held until `at`.
    virtual QCoro::Task<bool> submit(QString id, QString title, QString body, bool sound, std::optional<Timestamp> at) = 0;
    virtual QCoro::Task<void> cancelDigest() = 0;
};

// Errors of the host pass through, except that a missing handler means the platform has no
// notifications: `unsupported` for the permission calls, nothing to cancel. `submit` still fails then.
class NativeDesktopNotificationPlatform final : public DesktopNotificationPlatform {
public:
    explicit NativeDesktopNotificationPlatform(core::MethodChannelRouter& router) : router_(router) {}

    QCoro::Task<NotificationPermission> permission() override;
    QCoro::Task<NotificationPermission> requestPermission() override;
    QCoro::Task<bool> submit(QString id, QString title, QString body, bool sound, std::optional<Timestamp> at) override;
    QCoro::Task<void> cancelDigest() override;

    // The arguments of "submit"; "at" is always there, null for at once.
    static Json submitArguments(const QString& id, const QString& title, const QString& body, bool sound,
                                std::optional<Timestamp> at);

private:
    QCoro::Task<NotificationPermission> askPermission(QString method);

    core::MethodChannelRouter& router_;
};

} // namespace varnel::settings_app
