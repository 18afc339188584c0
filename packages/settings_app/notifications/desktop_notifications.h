#pragma once
// The process's one desktop-notification service. Only events that need a person go out: an agent
// waiting for approval, a failed session, the usage limit. Repeats of one id within five minutes are
// dropped; during the quiet hours (22:00 to 08:00 local time) notices are collected into one digest
// that the host shows at 08:00. Every operation runs in call order on the service's own chain, and
// none fails towards its caller except `clearPending`: failures become the status text.

#include "base/async.h"
#include "base/clock.h"
#include "settings_app/notifications/desktop_attention.h"
#include "settings_app/notifications/notification_channel.h"
#include "settings_app/notifications/notification_settings.h"

#include <QHash>
#include <QObject>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace varnel::settings_app {

class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    static constexpr int recentLimit = 256;
    static constexpr std::chrono::seconds repeatWindow{300};

    // `preferences` must outlive the service.
    DesktopNotifications(std::unique_ptr<DesktopNotificationPlatform> platform, core::PreferencesStore& preferences,
                         const Clock& clock = SystemClock::instance(), QTimeZone zone = QTimeZone::systemTimeZone(),
                         QObject* parent = nullptr);
    ~DesktopNotifications() override;

    // None before the first successful refresh and after a failed one.
    const std::optional<NotificationSnapshot>& snapshot() const { return snapshot_; }
    NotificationPermission permission() const { return permission_; }
    // The Korean status text of the last failure; empty when there is none.
    const QString& error() const { return error_; }
    bool busy() const { return busy_; }
    // Delivered ids, oldest first.
    const QList<QString>& recentIds() const { return recentOrder_; }

    QCoro::Task<void> refresh();
    // The attention's `emit`: Qt takes that word, so the trailing underscore of a keyword.
    QCoro::Task<NotificationDelivery> emit_(DesktopAttention attention);
    // Failures of the store or the platform pass on; the next refresh finishes what was left.
    QCoro::Task<void> clearPending();
    // False at once while busy or without a snapshot; true once the preference was saved.
    QCoro::Task<bool> setPreference(NotificationPreference preference, bool value);
    // Nothing while busy.
    QCoro::Task<void> requestPermission();

    // When a notice emitted at `now` is shown: 08:00 that day from 00:00 to 07:59, 08:00 the next day
    // from 22:00 to 23:59, none (at once) otherwise.
    std::optional<Timestamp> digestTime(Timestamp now) const;
    // "승인 요청 · 실패한 작업 알림을 앱에서 확인해 주세요."
    static QString digestBody(const QList<DesktopAttentionKind>& pending);

signals:
    void changed();

private:
    QCoro::Task<NotificationDelivery> deliver(DesktopAttention attention);
    QCoro::Task<void> reload();
    QCoro::Task<void> dropPending();
    QCoro::Task<bool> savePreference(NotificationPreference preference, bool value);
    QCoro::Task<void> askPermission();
    QCoro::Task<void> syncDigest(NotificationSnapshot snapshot);
    void remember(const QString& id, Timestamp at);

    std::unique_ptr<DesktopNotificationPlatform> platform_;
    NotificationSettingsStore store_;
    const Clock& clock_;
    QTimeZone zone_;
    std::optional<NotificationSnapshot> snapshot_;
    NotificationPermission permission_ = NotificationPermission::unsupported;
    QString error_;
    bool busy_ = false;
    QList<QString> recentOrder_;
    QHash<QString, Timestamp> recent_;
    SerialQueue chain_{QStringLiteral("the desktop notifications")};
};

// For callers that only hand a notice over: what became of it is the service's to show.
QCoro::Task<void> withoutDelivery(QCoro::Task<NotificationDelivery> delivery);

// The status texts the settings section shows.
namespace notification_texts {
inline const QString readFailed = QStringLiteral("알림 설정을 읽지 못했어요. 다시 불러와 주세요.");
inline const QString readDigestFailed = QStringLiteral("설정은 읽었지만 예약 알림을 갱신하지 못했어요. 다시 불러와 주세요.");
inline const QString deliveryFailed = QStringLiteral("컴퓨터 알림을 전달하지 못했어요. 앱에서 작업 상태를 확인해 주세요.");
inline const QString saveFailed = QStringLiteral("알림 설정을 저장하지 못했어요. 다시 눌러 주세요.");
inline const QString savedDigestFailed = QStringLiteral("설정은 저장됐지만 예약 알림을 갱신하지 못했어요. 다시 불러와 주세요.");
inline const QString permissionFailed = QStringLiteral("컴퓨터 알림 권한을 확인하지 못했어요. 다시 눌러 주세요.");
} // namespace notification_texts

} // namespace varnel::settings_app
