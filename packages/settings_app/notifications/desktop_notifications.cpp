#include "settings_app/notifications/desktop_notifications.h"

#include "base/completer.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace varnel::settings_app {

namespace {

const QString notificationService = QStringLiteral("org.freedesktop.Notifications");
constexpr auto repeatWindow = std::chrono::minutes(5);

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        if (!it->isLowSurrogate())
            ++count;
    }
    return count;
}

bool withinBounds(const DesktopAttention& attention)
{
    const qsizetype id = characterCount(attention.id);
    return id >= 1 && id <= 160 && characterCount(attention.title) <= 120 && characterCount(attention.body) <= 500;
}

// Completes when the call has its reply (or its error); the watcher goes with it.
QCoro::Task<void> replyOf(const QDBusPendingCall& call)
{
    varnel::Completer<> done;
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done]() mutable {
        done.complete();
        watcher->deleteLater();
    });
    co_await done.future();
}

QDBusMessage busCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}

} // namespace

DesktopNotifications::DesktopNotifications(const varnel::Clock& clock, QDBusConnection bus)
    : clock_(clock), bus_(std::move(bus))
{
}

QCoro::Task<void> DesktopNotifications::refresh()
{
    const varnel::LifetimeGuard guard = lifetime_.guard();
    if (!bus_.isConnected()) {
        permitted_ = false;
        co_return;
    }
    QDBusMessage owned = busCall(QStringLiteral("NameHasOwner"));
    owned << notificationService;
    const QDBusPendingCall ownedCall = bus_.asyncCall(owned);
    co_await replyOf(ownedCall);
    guard.check();
    const QDBusPendingReply<bool> ownedReply = ownedCall;
    if (ownedReply.isValid() && ownedReply.value()) {
        permitted_ = true;
        co_return;
    }
    // A service that the bus starts on the first call counts as present too.
    const QDBusMessage activatable = busCall(QStringLiteral("ListActivatableNames"));
    const QDBusPendingCall activatableCall = bus_.asyncCall(activatable);
    co_await replyOf(activatableCall);
    guard.check();
    const QDBusPendingReply<QStringList> activatableReply = activatableCall;
    permitted_ = activatableReply.isValid() && activatableReply.value().contains(notificationService);
}

bool DesktopNotifications::emitAttention(const DesktopAttention& attention)
{
    if (!withinBounds(attention))
        return false;
    const varnel::Timestamp now = clock_.now();
    sent_.removeIf([&](const auto& entry) { return now - entry.value() >= repeatWindow; });
    if (sent_.contains(attention.id) || !permitted_)
        return false;

    QDBusMessage notify = QDBusMessage::createMethodCall(notificationService, QStringLiteral("/org/freedesktop/Notifications"),
                                                         notificationService, QStringLiteral("Notify"));
    notify << QStringLiteral("Varnel") << uint(0) << QString() << attention.title << attention.body << QStringList()
           << QVariantMap() << int(-1);
    if (!bus_.send(notify))
        return false;
    sent_.insert(attention.id, now);
    return true;
}

} // namespace varnel::settings_app
