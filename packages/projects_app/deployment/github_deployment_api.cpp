/*
 * Runs one `gh api` child per request and turns its ending into JSON or a DeploymentFailure. After
 * the access check and a time-limited start, four activities run side by side: waiting for the
 * exit, draining both output pipes and feeding standard input. They share a Call record and meet
 * in a Gathering, after which the exit code, diagnostics and output decide the result. Once a
 * POST's body has gone out, an ending that leaves its effect unknown becomes `uncertain`. Calls
 * and close() work on one shared State.
 */
#include "projects_app/deployment/github_deployment_api.h"

#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"
#include "core/contract/process_start_error.h"
#include "projects_app/deployment/deployment_failure.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <cerrno>

namespace varnel::projects_app {

using Kind = DeploymentFailureKind;

struct GitHubDeploymentApi::State {
    std::shared_ptr<core::ProcessLauncher> launcher;
    DeploymentAccessCheck access;
    // Borrowed, so the source must outlive all calls and also the time limits that are still
    // sleeping after their call has ended.
    TimerSource* timers = nullptr;
    QList<std::shared_ptr<core::LaunchedProcess>> running;
    // Set by close() and not reset. It is tested again after waits, because close() can run while
    // a call is suspended.
    bool closed = false;
};

namespace {

using Shared = std::shared_ptr<GitHubDeploymentApi::State>;

// A time limit that ran out; like any ending that is no DeploymentFailure, it becomes `unavailable`
// (or `uncertain` once a body went out).
class CallTimedOut : public StateError {
public:
    CallTimedOut() : StateError(QStringLiteral("the hosted-git call ran out of time")) {}
};

// What one call learns while its child runs.
struct Call {
    bool post = false;
    bool bodySent = false;
    int exitCode = 0;
    QByteArray output;
    bool outputTruncated = false;
    QByteArray diagnostics;
};

// Ends when every activity has ended, or at the first failure among them.
struct Gathering {
    varnel::Completer<> done;
    int remaining = 0;
};

// A failing activity does not lower the count, so the remaining ones can no longer bring it to
// zero and complete `done` after a failure.
QCoro::Task<void> joinGathering(QCoro::Task<void> activity, std::shared_ptr<Gathering> gathering)
{
    try {
        co_await std::move(activity);
        if (--gathering->remaining == 0)
            gathering->done.complete();
    } catch (...) {
        gathering->done.fail(std::current_exception());
    }
}

// Sleeps for the whole limit even if the outcome was settled earlier. The completer is held by
// value, so it still exists when the sleep ends.
template <class T>
QCoro::Task<void> expire(TimerSource& timers, varnel::Completer<T> outcome)
{
    co_await timers.sleep(GitHubDeploymentApi::kTimeLimit);
    outcome.fail(std::make_exception_ptr(CallTimedOut()));
}

// Keeps at most `limit` bytes but reads to the end, so the child never blocks on a full pipe. The
// call's record is shared: a drain may outlive a call that the first failure already ended.
QCoro::Task<void> drain(std::shared_ptr<core::ByteStream> stream, std::shared_ptr<Call> call, bool diagnostics)
{
    varnel::Completer<> ended;
    const qsizetype limit = diagnostics ? GitHubDeploymentApi::kDiagnosticsLimit : GitHubDeploymentApi::kOutputLimit;
    stream->listen(
        [call, diagnostics, limit](const QByteArray& chunk) {
            QByteArray& kept = diagnostics ? call->diagnostics : call->output;
            // With 4194300 bytes of output kept and a chunk of 10 arriving, room is 4: four bytes
            // are kept and the output is marked truncated. Output that fills the limit exactly is
            // not truncated.
            const qsizetype room = limit - kept.size();
            if (chunk.size() <= room) {
                kept.append(chunk);
                return;
            }
            kept.append(chunk.left(room));
            // Only the answer's truncation matters; diagnostics are only searched for a status.
            if (!diagnostics)
                call->outputTruncated = true;
        },
        [ended]() mutable { ended.complete(); });
    co_await ended.future();
}

QCoro::Task<void> awaitExit(std::shared_ptr<core::LaunchedProcess> process, std::shared_ptr<Call> call)
{
    call->exitCode = co_await process->exitCode();
}

// Any error of the access check is `denied`; a runner closed while it ran is `closed`.
QCoro::Task<void> requireAccess(Shared state)
{
    try {
        co_await state->access();
    } catch (...) {
        throw DeploymentFailure(Kind::denied);
    }
    if (state->closed)
        throw DeploymentFailure(Kind::closed);
}

QCoro::Task<void> feed(Shared state, std::shared_ptr<core::LaunchedProcess> process, std::shared_ptr<Call> call, std::optional<Json> body)
{
    if (body) {
        // The person may have withdrawn trust or gone offline while `gh` started.
        co_await requireAccess(state);
        // Set before the write, so a write that fails midway still counts as sent. If the access
        // check above fails, it stays false and no body has reached the child.
        call->bodySent = true;
        process->stdin().write(dumpJson(*body));
    } else if (state->closed) {
        throw DeploymentFailure(Kind::closed);
    }
    // End of input tells `gh` that the body is complete; a POST reading from "-" would otherwise
    // wait for more until the time limit.
    process->stdin().close();
}

// Links launch() to the startWithin() waiting on it; `abandoned` tells a late start that nobody
// will take over the process.
struct PendingStart {
    varnel::Completer<std::shared_ptr<core::LaunchedProcess>> started;
    bool abandoned = false;
};

QCoro::Task<void> launch(Shared state, core::ProcessLaunchRequest request, std::shared_ptr<PendingStart> pending)
{
    try {
        std::shared_ptr<core::LaunchedProcess> process = co_await state->launcher->start(std::move(request));
        // The call gave up waiting: a `gh` that starts now must not run on unobserved.
        if (pending->abandoned)
            process->kill();
        else
            pending->started.complete(std::move(process));
    } catch (const core::ProcessStartError& error) {
        // ENOENT means that no `gh` was found and gets its own failure. Other start errors travel
        // on as they are and become `unavailable` in request().
        pending->started.fail(error.errorCode() == ENOENT ? std::make_exception_ptr(DeploymentFailure::toolMissing())
                                                          : std::current_exception());
    } catch (...) {
        pending->started.fail(std::current_exception());
    }
}

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> startWithin(Shared state, core::ProcessLaunchRequest request)
{
    auto pending = std::make_shared<PendingStart>();
    varnel::detach(launch(state, std::move(request), pending), QStringLiteral("gh start"));
    // A start that has already settled needs no timer.
    if (!pending->started.isCompleted())
        varnel::detach(expire(*state->timers, pending->started), QStringLiteral("gh start limit"));
    try {
        std::shared_ptr<core::LaunchedProcess> process = co_await pending->started.future();
        co_return process;
    } catch (...) {
        pending->abandoned = true;
        throw;
    }
}

// Takes the process out of the running set however the call ends.
struct Tracked {
    Shared state;
    std::shared_ptr<core::LaunchedProcess> process;
    ~Tracked()
    {
        if (process)
            state->running.removeAll(process);
    }
};

// The first "HTTP nnn" in the diagnostics decides: "HTTP 404" gives `notFound`. The statuses named
// here are refusals, so they keep their kind even for a POST whose body was sent. A 500 or a
// broken connection says nothing about the write, so it gives `uncertain` after a sent body and
// `unavailable` otherwise.
Kind kindOfExit(const Call& call)
{
    const QString diagnostics = QString::fromUtf8(call.diagnostics);
    static const QRegularExpression marker(QStringLiteral("HTTP ([0-9]{3})"));
    const QRegularExpressionMatch match = marker.match(diagnostics);
    const QString status = match.hasMatch() ? match.captured(1) : QString();
    if (status == u"401")
        return Kind::authentication;
    if (status == u"403")
        return Kind::denied;
    if (status == u"404")
        return Kind::notFound;
    if (status == u"400" || status == u"422")
        return Kind::invalid;
    // The client's own "authentication required" status, given without any reply from the service.
    if (status.isEmpty() && call.exitCode == 4)
        return Kind::authentication;
    return call.post && call.bodySent ? Kind::uncertain : Kind::unavailable;
}

QString encodeComponent(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace

GitHubDeploymentApi::GitHubDeploymentApi(std::shared_ptr<core::ProcessLauncher> launcher, DeploymentAccessCheck access,
                                         GitHubDeploymentSettings settings, TimerSource& timers)
    : state_(std::make_shared<State>()), settings_(std::move(settings))
{
    state_->launcher = std::move(launcher);
    state_->access = std::move(access);
    state_->timers = &timers;
}

// Stops nothing by itself: calls in flight hold State on their own and run on unless close() was
// called.
GitHubDeploymentApi::~GitHubDeploymentApi() = default;

QString GitHubDeploymentApi::endpoint(const QStringList& path, const DeploymentQuery& query)
{
    if (path.isEmpty() || path.front().startsWith(u'-'))
        throw DeploymentFailure(Kind::invalid);
    QStringList segments;
    for (const QString& segment : path) {
        // Percent-encoding leaves dots as they are, so dot segments must be refused here and
        // cannot be made harmless by encoding.
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            throw DeploymentFailure(Kind::invalid);
        segments.append(encodeComponent(segment));
    }
    QString text = segments.join(u'/');
    QStringList pairs;
    // Keys and values are encoded separately, so a value "a&b" under "ref" becomes "ref=a%26b" and
    // cannot start another pair.
    for (const auto& [key, value] : query)
        pairs.append(encodeComponent(key) + u'=' + encodeComponent(value));
    if (!pairs.isEmpty())
        text += u'?' + pairs.join(u'&');
    return text;
}

QCoro::Task<std::optional<Json>> GitHubDeploymentApi::get(QStringList path, DeploymentQuery query)
{
    // Without a body the call is a GET, for which request() does not choose `uncertain`.
    return request(std::move(path), std::nullopt, std::move(query));
}

QCoro::Task<std::optional<Json>> GitHubDeploymentApi::request(QStringList path, std::optional<Json> body, DeploymentQuery query)
{
    // Copies kept in the coroutine, because the runner may be destroyed during a wait; nothing
    // after the first co_await may touch its members.
    const Shared state = state_;
    const GitHubDeploymentSettings settings = settings_;
    if (state->closed)
        throw DeploymentFailure(Kind::closed);
    co_await requireAccess(state);

    auto call = std::make_shared<Call>();
    call->post = body.has_value();
    core::ProcessLaunchRequest launchRequest;
    launchRequest.executable = QStringLiteral("gh");
    launchRequest.profile = core::SandboxProfile::humanTerminal;
    launchRequest.arguments = {QStringLiteral("api"),
                               endpoint(path, query),
                               QStringLiteral("--hostname"),
                               settings.host,
                               QStringLiteral("--method"),
                               call->post ? QStringLiteral("POST") : QStringLiteral("GET"),
                               QStringLiteral("--header"),
                               QStringLiteral("Accept: application/vnd.github+json"),
                               QStringLiteral("--header"),
                               QStringLiteral("X-GitHub-Api-Version: ") + settings.apiVersion};
    // "-" makes `gh` read the body from standard input, which keeps it out of the argument list.
    if (call->post)
        launchRequest.arguments += {QStringLiteral("--input"), QStringLiteral("-")};

    // Declared outside the try so that the handlers can still reach the process and kill it.
    Tracked tracked{state, nullptr};
    try {
        tracked.process = co_await startWithin(state, std::move(launchRequest));
        state->running.append(tracked.process);
        // A close() during the start could not find this child in the running set, so the flag is
        // tested once the child is listed. From here on close() finds it there.
        if (state->closed)
            throw DeploymentFailure(Kind::closed);
        const std::shared_ptr<core::LaunchedProcess> process = tracked.process;
        auto gathering = std::make_shared<Gathering>();
        // Set to the full count before any activity starts, as one may finish at once and would
        // otherwise complete the gathering early.
        gathering->remaining = 4;
        varnel::detach(joinGathering(awaitExit(process, call), gathering), QStringLiteral("gh exit"));
        varnel::detach(joinGathering(drain(process->stdout(), call, false), gathering),
                       QStringLiteral("gh output"));
        varnel::detach(joinGathering(drain(process->stderr(), call, true), gathering),
                       QStringLiteral("gh diagnostics"));
        varnel::detach(joinGathering(feed(state, process, call, std::move(body)), gathering), QStringLiteral("gh input"));
        // This limit starts afresh: up to 30 seconds for the start and 30 for the run. The first
        // access check is outside both.
        if (!gathering->done.isCompleted())
            varnel::detach(expire(*state->timers, gathering->done), QStringLiteral("gh call limit"));
        co_await gathering->done.future();
    } catch (const DeploymentFailure&) {
        // The failure keeps its kind, for example `denied` from the second access check in feed(),
        // but the child must not run on.
        if (tracked.process)
            tracked.process->kill();
        throw;
    } catch (...) {
        if (tracked.process)
            tracked.process->kill();
        throw DeploymentFailure(call->post && call->bodySent ? Kind::uncertain : Kind::unavailable);
    }

    // Tested before the exit code, because a child killed by close() may simply exit and would
    // otherwise be reported as a failed call.
    if (state->closed)
        throw DeploymentFailure(call->post && call->bodySent ? Kind::uncertain : Kind::closed);
    if (call->exitCode != 0)
        throw DeploymentFailure(kindOfExit(*call));
    // `gh` reported success, so a POST whose answer cannot be read may well have taken effect; for
    // a GET only the answer is lost.
    const Kind unreadable = call->post ? Kind::uncertain : Kind::invalid;
    if (call->outputTruncated)
        throw DeploymentFailure(unreadable);
    if (call->output.isEmpty())
        co_return std::nullopt;
    try {
        Json answer = parseJson(call->output);
        co_return answer;
    } catch (const FormatError&) {
        throw DeploymentFailure(unreadable);
    }
}

void GitHubDeploymentApi::close()
{
    // Set before the kills, so that a call resumed by one of them already sees the runner closed.
    state_->closed = true;
    // Iterates over a copy because a call that ends takes its process out of the shared list,
    // possibly while this loop is running.
    const QList<std::shared_ptr<core::LaunchedProcess>> running = state_->running;
    for (const auto& process : running)
        process->kill();
}

} // namespace varnel::projects_app
