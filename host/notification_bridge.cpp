/*
 * Answers the notification channel by talking to the desktop's notification service over D-Bus.
 * submit checks the request, asks permission() whether the service is there, then either shows the
 * notice through notify or parks it in held_ for holdUntilDue to show at its time. The numbers the
 * service returns let a later notice replace the one under the same id and let a click be matched
 * to this program. The bridge can be destroyed while a coroutine waits, so code after a co_await
 * checks a QPointer before it touches a member.
 */
#include "host/notification_bridge.h"

#include "base/async.h"
#include "base/completer.h"
#include "host/main_window.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTextBoundaryFinder>
#include <QVariantMap>
#include <cmath>

namespace varnel::host {

namespace {

// Serves as both the bus name and the interface name.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// A suspended machine wakes with the timer late; checking the wall clock this often keeps a held
// notice close to its time.
constexpr std::chrono::milliseconds kRecheck = std::chrono::minutes(1);

[[noreturn]] void invalid()
{
    throw core::MethodChannelError(QStringLiteral("INVALID_NOTIFICATION"), QStringLiteral("Invalid local notification"));
}

// The field has to be present and be text, even where it may be empty. The limit counts graphemes,
// not QChars or bytes.
QString boundedText(const Json& arguments, const char* key, int atMost, bool mayBeEmpty)
{
    const auto it = arguments.find(key);
    if (it == arguments.end() || !it->is_string())
        invalid();
    const QString text = fromStd(it->get<std::string>());
    const int count = graphemeCount(text);
    if ((!mayBeEmpty && count == 0) || count > atMost)
        invalid();
    return text;
}

// Resumes once the call has ended, with a reply or with an error, so callers still have to check
// isValid().
QCoro::Task<void> finished(const QDBusPendingCall& call)
{
    Completer<> done;
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done]() mutable {
        done.complete();
        // The watcher has no parent to delete it, and it is still emitting its signal here, hence
        // deleteLater.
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

int graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // An "e" followed by a combining accent counts as 1, not 2; empty text gives 0.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

NotificationBridge::NotificationBridge(core::MethodChannelRouter& toHost, QWindow* window, QDBusConnection bus, const Clock& clock,
                                       TimerSource& timers, QObject* parent)
    : QObject(parent), window_(window), bus_(std::move(bus)), clock_(clock), timers_(timers)
{
    QPointer<NotificationBridge> self(this);
    // The handler holds a QPointer because the destructor leaves it on the router: once the bridge
    // is gone, calls are answered with false.
    toHost.setHandler(kNotificationChannel, [self](QString method, Json arguments) -> QCoro::Task<Json> {
        if (!self)
            return []() -> QCoro::Task<Json> { co_return Json(false); }();
        return self->handle(std::move(method), std::move(arguments));
    });
    bus_.connect(QString(), kPath, kService, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
}

NotificationBridge::~NotificationBridge()
{
    bus_.disconnect(QString(), kPath, kService, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
}

QCoro::Task<Json> NotificationBridge::handle(QString method, Json arguments)
{
    // Both methods give the same answer: asking for permission raises no prompt.
    if (method == QStringLiteral("permission") || method == QStringLiteral("requestPermission")) {
        const QString answer = co_await permission();
        co_return Json(toStd(answer));
    }
    if (method == QStringLiteral("submit"))
        co_return co_await submit(std::move(arguments));
    if (method == QStringLiteral("cancelDigest")) {
        // Only the held one: a digest already on screen stays there.
        held_.remove(QStringLiteral("digest"));
        co_return Json(nullptr);
    }
    throw core::MethodNotImplementedError(kNotificationChannel, method);
}

QCoro::Task<QString> NotificationBridge::permission()
{
    const QString authorized = QStringLiteral("authorized");
    const QString unsupported = QStringLiteral("unsupported");
    if (!bus_.isConnected())
        co_return unsupported;
    QPointer<NotificationBridge> self(this);
    QDBusMessage owned = busCall(QStringLiteral("NameHasOwner"));
    owned << kService;
    const QDBusPendingCall ownedCall = bus_.asyncCall(owned);
    co_await finished(ownedCall);
    const QDBusPendingReply<bool> ownedReply = ownedCall;
    if (ownedReply.isValid() && ownedReply.value())
        co_return authorized;
    if (!self)
        co_return unsupported;
    // A service the bus starts on its first call is there as well.
    const QDBusPendingCall activatableCall = bus_.asyncCall(busCall(QStringLiteral("ListActivatableNames")));
    co_await finished(activatableCall);
    const QDBusPendingReply<QStringList> activatable = activatableCall;
    co_return activatable.isValid() && activatable.value().contains(kService) ? authorized : unsupported;
}

QCoro::Task<Json> NotificationBridge::submit(Json arguments)
{
    if (!arguments.is_object())
        invalid();
    // The fields are checked before anything is held or shown, so an invalid request leaves an
    // earlier one under the same id as it was.
    const QString id = boundedText(arguments, "id", 160, false);
    Request request;
    request.title = boundedText(arguments, "title", 120, false);
    request.body = boundedText(arguments, "body", 500, true);
    const auto sound = arguments.find("sound");
    if (sound == arguments.end() || !sound->is_boolean())
        invalid();
    request.sound = sound->get<bool>();
    const auto at = arguments.find("at");
    // An `at` that is missing or not a number means the notice is shown now.
    if (at != arguments.end() && at->is_number()) {
        // Fractions of a millisecond are dropped: 1500.9 becomes 1500, then 1500000 microseconds.
        const double millis = std::floor(at->get<double>());
        if (!std::isfinite(millis))
            invalid();
        request.at = timestampFromEpochMicros(qint64(millis) * 1000);
        // A time already reached is answered with false and nothing is shown.
        if (*request.at <= clock_.now())
            co_return Json(false);
    }

    QPointer<NotificationBridge> self(this);
    const QString permitted = co_await permission();
    if (!self || permitted != QStringLiteral("authorized"))
        co_return Json(false);
    if (request.at) {
        // Submitting an id again replaces its held entry while the older loop still sleeps. If
        // "digest" is held as generation 1 and then as 2, the first loop wakes, finds 2 and ends,
        // so the notice is shown once.
        request.generation = ++generation_;
        held_.insert(id, request);
        detach(holdUntilDue(id, request.generation), QStringLiteral("holding a notification until its time"));
        co_return Json(true);
    }
    // One shown now replaces one still held under its id.
    held_.remove(id);
    const std::optional<uint> number = co_await notify(id, request);
    co_return Json(number.has_value());
}

QCoro::Task<void> NotificationBridge::holdUntilDue(QString id, quint64 generation)
{
    QPointer<NotificationBridge> self(this);
    TimerSource& timers = timers_;
    while (true) {
        if (!self)
            co_return;
        // Looked up again on every pass, since the entry may have been cancelled or replaced
        // during the sleep.
        const auto held = held_.constFind(id);
        if (held == held_.constEnd() || held->generation != generation)
            co_return;
        const Timestamp now = clock_.now();
        if (now >= *held->at)
            break;
        // Rounded up, so 0.4 ms left sleeps 1 ms instead of looping on zero. With 150 s left and
        // the timer on time, the sleeps are 60, 60 and 30 s.
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(*held->at - now);
        co_await timers.sleep(std::min(remaining, kRecheck));
    }
    // Nothing is awaited between the generation check and this line, so the entry taken is the one
    // that was checked.
    const Request request = held_.take(id);
    co_await notify(id, request);
}

QCoro::Task<std::optional<uint>> NotificationBridge::notify(QString id, Request request)
{
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("varnel")}};
    if (request.sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The number 0 asks for a new notice; a known one replaces that notice. The action list pairs
    // a key with its label, and -1 leaves the time on screen to the service. The argument types
    // form the call's D-Bus signature, hence 0u and int(-1).
    message << QStringLiteral("Varnel") << shown_.value(id, 0u) << QString() << request.title << request.body
            << QStringList{QStringLiteral("default"), QStringLiteral("열기")} << hints << int(-1);
    QPointer<NotificationBridge> self(this);
    const QDBusPendingCall call = bus_.asyncCall(message);
    co_await finished(call);
    const QDBusPendingReply<uint> reply = call;
    if (!reply.isValid()) {
        qWarning("notification %s not shown: %s", qUtf8Printable(id), qUtf8Printable(reply.error().message()));
        co_return std::nullopt;
    }
    if (self) {
        // shown_ keeps the latest number of an id, for replacing it; sentNumbers_ collects the
        // numbers a click is checked against.
        shown_.insert(id, reply.value());
        sentNumbers_.insert(reply.value());
    }
    co_return reply.value();
}

void NotificationBridge::onActionInvoked(uint number, const QString& action)
{
    // The service's signal also reports clicks on other programs' notices, so a number it did not
    // give to this bridge is ignored.
    if (action != QStringLiteral("default") || !sentNumbers_.contains(number) || !window_)
        return;
    bringForward(*window_);
}

} // namespace varnel::host
