#pragma once
// The host's end of the notification channel on Linux: App's notices go to the desktop's notification
// service (org.freedesktop.Notifications) on the session bus. That service asks no consent of its
// own, so the permission is "authorized" whenever the service is there (running or startable) and
// "unsupported" otherwise. The desktop cannot schedule a notice: one with a later "at" is held here
// until that wall-clock time, so it is lost when the program is not running then. Clicking a notice
// the bridge sent brings the main window forward; nothing goes back to App.

#include "base/clock.h"
#include "core/contract/method_channel_router.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <optional>

namespace varnel::host {

inline const QString kNotificationChannel = QStringLiteral("com.varnel.varnel/notifications");

// User-perceived characters, as the desktop draws them: one emoji or one Hangul syllable is one.
int graphemeCount(const QString& text);

class NotificationBridge : public QObject {
    Q_OBJECT

public:
    // Handles the channel on `toHost`; the handler keeps the bridge weakly and answers false once it
    // is gone. `window` is kept weakly as well.
    NotificationBridge(core::MethodChannelRouter& toHost, QWindow* window, QDBusConnection bus = QDBusConnection::sessionBus(),
                       const Clock& clock = SystemClock::instance(), TimerSource& timers = RealTimerSource::instance(),
                       QObject* parent = nullptr);
    ~NotificationBridge() override;

    QCoro::Task<Json> handle(QString method, Json arguments);
    // Ids of the notices held for a later time.
    QStringList heldIds() const { return held_.keys(); }

private slots:
    void onActionInvoked(uint number, const QString& action);

private:
    struct Request {
        QString title;
        QString body;
        bool sound = false;
        std::optional<Timestamp> at;
        quint64 generation = 0;
    };

    QCoro::Task<QString> permission();
    QCoro::Task<Json> submit(Json arguments);
    // The desktop's number of the shown notice, none on a bus error.
    QCoro::Task<std::optional<uint>> notify(QString id, Request request);
    QCoro::Task<void> holdUntilDue(QString id, quint64 generation);

    QPointer<QWindow> window_;
    QDBusConnection bus_;
    const Clock& clock_;
    TimerSource& timers_;
    QHash<QString, Request> held_;
    // The last number the desktop gave each id, and the numbers this bridge sent.
    QHash<QString, uint> shown_;
    QSet<uint> sentNumbers_;
    quint64 generation_ = 0;
};

} // namespace varnel::host
