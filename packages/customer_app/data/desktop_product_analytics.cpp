/*
 * Drives analytics through one repeating step, the pulse, which opens a session if there is no
 * token, sends a heartbeat and then sends waiting events. Sign-ins and activity send nothing
 * themselves: they store an event id and ask for a pulse, so an event survives a failed call and
 * goes out with a later one. Pulses do nothing until start() has settled the installation id.
 * Since calls suspend, the code checks the lifetime before it touches members again, and the
 * generation before it trusts a result.
 */
#include "customer_app/data/desktop_product_analytics.h"

#include "base/async.h"
#include "customer_app/data/customer_random_key.h"

#include <QRegularExpression>

namespace varnel::customer_app {

using namespace std::chrono_literals;

namespace {

// Event ids and installation ids: 24 random bytes, 32 characters.
QString analyticsKey() { return customerRandomKey(24); }

// A free function with its own copies, so it can finish after the object has dropped the token or
// is gone.
QCoro::Task<void> closeAnalyticsSession(DesktopProductAnalytics::CallFunction call, QString token)
{
    const QString method = QStringLiteral("close");
    const Json payload{{"token", toStd(token)}};
    try {
        co_await call(method, payload);
    } catch (...) {
        // The session ends at the service by itself; nothing waits for this.
    }
}

} // namespace

DesktopProductAnalytics::DesktopProductAnalytics(std::shared_ptr<CustomerKeychainStore> installationStore, CallFunction call,
                                                 IdentityFunction identity, QString version, const Clock* clock, TimerSource* timers)
    : installationStore_(std::move(installationStore)),
      call_(std::move(call)),
      currentIdentity_(std::move(identity)),
      version_(std::move(version)),
      clock_(clock),
      timers_(timers)
{
}

// Suspended coroutines find their guard no longer alive when they resume, and return without
// touching members.
DesktopProductAnalytics::~DesktopProductAnalytics() { lifetime_.end(); }

QString DesktopProductAnalytics::platformName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QCoro::Task<void> DesktopProductAnalytics::start()
{
    static const QRegularExpression validId(QStringLiteral("^[A-Za-z0-9_-]{16,80}$"));
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<QString> id;
    try {
        id = co_await installationStore_->read();
        if (!guard.alive())
            co_return;
        // A stored id of the wrong form is replaced; a new one has 32 characters, within the 16 to
        // 80 allowed. It is written before use, so a failed write leaves visitorId_ empty and
        // pulses idle.
        if (!id || !validId.match(*id).hasMatch()) {
            const QString made = analyticsKey();
            co_await installationStore_->write(made);
            id = made;
        }
    } catch (...) {
        // Without an installation id analytics stays idle.
        co_return;
    }
    if (!guard.alive() || disposed_)
        co_return;
    visitorId_ = id;
    // Set before the first pulse, which would otherwise take an already signed-in user for a
    // change and discard pending events.
    identity_ = currentIdentity_();
    timerRunning_ = true;
    // Detached because the loop runs until disposal or destruction; awaiting it would keep start()
    // from reaching its first pulse.
    detach(runTimer(), QStringLiteral("the analytics pulse timer"));
    co_await pulse();
}

QCoro::Task<void> DesktopProductAnalytics::runTimer()
{
    const LifetimeGuard guard = lifetime_.guard();
    while (true) {
        co_await timers_->sleep(pulseInterval);
        if (!guard.alive() || disposed_)
            co_return;
        // Not awaited, so a slow call does not delay the timer; pulse() drops the overlapping
        // round.
        detach(pulse(), QStringLiteral("an analytics pulse"));
    }
}

QCoro::Task<void> DesktopProductAnalytics::pulse()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (disposed_ || pulsing_ || !visitorId_)
        co_return;
    // Catches account changes that nobody reported. It must precede the copy of generation_ below,
    // or this pulse would count itself as overtaken.
    if (currentIdentity_() != identity_)
        identityChanged();
    pulsing_ = true;
    const quint64 generation = generation_;
    const auto overtaken = [this, &guard, generation] { return !guard.alive() || disposed_ || generation_ != generation; };
    try {
        if (!token_) {
            const QString method = QStringLiteral("open");
            const Json payload{{"source", "ide"},
                               {"visitorId", toStd(*visitorId_)},
                               {"platform", toStd(platformName())},
                               {"appVersion", toStd(version_)}};
            Json reply;
            reply = co_await call_(method, payload);
            if (overtaken()) {
                // An overtaken pulse still owns pulsing_ and must release it, or every later pulse
                // would return at once.
                if (guard.alive())
                    pulsing_ = false;
                co_return;
            }
            const Json token = reply.value("token", Json());
            if (!token.is_string()) {
                pulsing_ = false;
                co_return;
            }
            token_ = fromStd(token.get<std::string>());
        }
        const QString heartbeat = QStringLiteral("heartbeat");
        const Json beat{{"token", toStd(*token_)}};
        co_await call_(heartbeat, beat);
        if (overtaken()) {
            if (guard.alive())
                pulsing_ = false;
            co_return;
        }
        if (pendingLoginId_) {
            const QString id = *pendingLoginId_;
            co_await track(QStringLiteral("login_succeeded"), id, true);
            if (!guard.alive())
                co_return;
        }
        // Activity 299 s ago still counts, 300 s ago does not. The pending id then waits for newer
        // activity.
        const bool recent = lastActivity_ && clock_->now() - *lastActivity_ < 300s;
        if (pendingActivityId_ && foreground_ && recent) {
            const QString id = *pendingActivityId_;
            co_await track(QStringLiteral("ide_activity"), id, false);
            if (!guard.alive())
                co_return;
        }
    } catch (...) {
        if (!guard.alive())
            co_return;
        // The next pulse opens a new analytics session; pending events stay for it.
        if (generation_ == generation)
            token_.reset();
    }
    pulsing_ = false;
}

// The pending id is cleared only after the call succeeds. A failure goes to the handler in
// pulse(), and the next attempt sends the same eventId.
QCoro::Task<void> DesktopProductAnalytics::track(QString eventName, QString eventId, bool login)
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = generation_;
    const QString method = QStringLiteral("track");
    const Json payload{{"token", toStd(token_.value_or(QString()))},
                       {"eventId", toStd(eventId)},
                       {"eventName", toStd(eventName)},
                       {"properties", Json::object()}};
    co_await call_(method, payload);
    if (!guard.alive() || generation_ != generation)
        co_return;
    std::optional<QString>& pending = login ? pendingLoginId_ : pendingActivityId_;
    if (pending == eventId)
        pending.reset();
}

// Raising the generation makes a suspended pulse discard its result. The old token is copied first
// so that its session can still be closed in the background.
void DesktopProductAnalytics::identityChanged()
{
    ++generation_;
    const std::optional<QString> previous = token_;
    token_.reset();
    pendingActivityId_.reset();
    pendingLoginId_.reset();
    lastActivity_.reset();
    identity_ = currentIdentity_();
    if (previous)
        detach(closeAnalyticsSession(call_, *previous), QStringLiteral("closing the analytics session"));
}

void DesktopProductAnalytics::signedIn()
{
    // Must come before the new id is made, since it clears pendingLoginId_. It also refreshes
    // identity_, so the identity function has to report the new user by now; otherwise the next
    // pulse sees a change and drops the login event.
    identityChanged();
    pendingLoginId_ = analyticsKey();
    startPulse();
}

void DesktopProductAnalytics::activity()
{
    if (disposed_ || !foreground_)
        return;
    const Timestamp now = clock_->now();
    // Activity within a minute of the last recorded one adds nothing.
    if (lastActivity_ && now - *lastActivity_ < 60s)
        return;
    lastActivity_ = now;
    // Activity at 0 s, 59 s and 60 s is recorded at 0 and 60. If the first event is still unsent,
    // both share one id and become one event.
    if (!pendingActivityId_)
        pendingActivityId_ = analyticsKey();
    startPulse();
}

void DesktopProductAnalytics::foreground(bool isForeground)
{
    // Only the step from background to foreground asks for a pulse; repeated reports do not.
    const bool became = isForeground && !foreground_;
    foreground_ = isForeground;
    if (became)
        startPulse();
}

// The timer's sleep is not cancelled: runTimer() sees disposed_ when it next wakes, and ends.
void DesktopProductAnalytics::dispose()
{
    disposed_ = true;
    ++generation_;
    timerRunning_ = false;
    token_.reset();
    pendingActivityId_.reset();
    pendingLoginId_.reset();
}

void DesktopProductAnalytics::startPulse() { detach(pulse(), QStringLiteral("an analytics pulse")); }

} // namespace varnel::customer_app
