/*
 * Runs the `aws` tool as a child process once for the caller identity and then once per page of
 * events, and merges the pages into one sorted batch. `read` fixes a single deadline and hands it
 * down to every wait; each run passes the gate, starts the child, gathers both streams and the
 * exit code, and passes the gate again before its answer is parsed. The coroutines share one
 * `State`, through which `close` marks the reader closed and kills the children in `live`. Trouble
 * on the way is turned into an `OperationalLogFailure`.
 */
#include "projects_app/operational_logs/cloud_watch_log_reader.h"

#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"
#include "core/contract/process_start_error.h"
#include "projects_app/operational_logs/operational_log_failure.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>

namespace varnel::projects_app {

// `closed` is set once and not cleared, while `reading` is cleared when a read ends. `clock` and
// `timers` are borrowed, so they must outlive a read in flight and also its time limits still
// sleeping.
struct CloudWatchLogReader::State {
    OperationalLogConnection connection;
    std::shared_ptr<core::ProcessLauncher> launcher;
    Gate gate;
    OperationalLogEndpointDomains domains;
    Clock* clock = nullptr;
    TimerSource* timers = nullptr;
    QList<std::shared_ptr<core::LaunchedProcess>> live;
    bool closed = false;
    bool reading = false;
};

namespace {
namespace log_reader {

using Kind = OperationalLogFailureKind;
using Shared = std::shared_ptr<CloudWatchLogReader::State>;

[[noreturn]] void fail(Kind kind) { throw OperationalLogFailure(kind); }

// The budget ran out before a wait ended. Inside a call it ends like any other trouble with the
// tool (`unavailable`, or `cancelled` once closed).
class BudgetSpent : public StateError {
public:
    BudgetSpent() : StateError(QStringLiteral("the log read ran out of time")) {}
};

Micros remainingUntil(const Shared& state, Timestamp deadline) { return deadline - state->clock->now(); }

template <class T>
QCoro::Task<void> failAfter(TimerSource& timers, Micros wait, Completer<T> outcome)
{
    // Rounded up so that the timer does not fire early: 1,500 microseconds become 2 milliseconds.
    // The sleep is not cancelled when the work ends first, so the outcome may already be settled
    // when it wakes.
    co_await timers.sleep(std::chrono::ceil<std::chrono::milliseconds>(wait));
    outcome.fail(std::make_exception_ptr(BudgetSpent()));
}

// Awaits `outcome` until `deadline` at the latest.
template <class T>
QCoro::Task<T> awaitBefore(Shared state, Completer<T> outcome, Timestamp deadline)
{
    const Micros wait = remainingUntil(state, deadline);
    // With less than a microsecond left the outcome fails at once, without a timer.
    if (wait < Micros(1))
        outcome.fail(std::make_exception_ptr(BudgetSpent()));
    // An outcome already settled, by the line above or by work that finished immediately, needs no
    // timer.
    if (!outcome.isCompleted())
        detach(failAfter(*state->timers, wait, outcome), QStringLiteral("aws time limit"));
    return outcome.future();
}

// The deadline ends the wait, not the work: the step is detached and may run on after its caller
// has given up.
QCoro::Task<void> awaitBefore(Shared state, QCoro::Task<void> work, Timestamp deadline)
{
    Completer<> outcome;
    detach(settleInto(std::move(work), outcome), QStringLiteral("aws step"));
    return awaitBefore(std::move(state), outcome, deadline);
}

QCoro::Task<void> passGate(Shared state)
{
    if (state->closed)
        fail(Kind::cancelled);
    try {
        co_await state->gate();
    } catch (const OperationalLogFailure&) {
        throw;
    } catch (...) {
        // A gate may throw its own `OperationalLogFailure` to choose the kind; any other exception
        // counts as a refusal.
        fail(Kind::denied);
    }
    // Asked again because `close` may have been called while the gate was awaited.
    if (state->closed)
        fail(Kind::cancelled);
}

// Links a start in progress with the call waiting for it: `launch` settles `started`, and
// `startBefore` sets `abandoned` when its wait fails.
struct PendingStart {
    Completer<std::shared_ptr<core::LaunchedProcess>> started;
    bool abandoned = false;
};

QCoro::Task<void> launch(Shared state, core::ProcessLaunchRequest request, std::shared_ptr<PendingStart> pending)
{
    try {
        std::shared_ptr<core::LaunchedProcess> process = co_await state->launcher->start(std::move(request));
        // The call stopped waiting: a child that starts now must not run on unobserved.
        if (pending->abandoned)
            process->kill();
        else
            pending->started.complete(std::move(process));
    } catch (const core::ProcessStartError& error) {
        // ENOENT means that the executable was not found, which gets its own failure. Other start
        // errors are passed on as they are and become `unavailable` in `request`, or `cancelled`
        // once closed.
        pending->started.fail(error.errorCode() == ENOENT ? std::make_exception_ptr(OperationalLogFailure::toolMissing())
                                                          : std::current_exception());
    } catch (...) {
        pending->started.fail(std::current_exception());
    }
}

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> startBefore(Shared state, core::ProcessLaunchRequest request, Timestamp deadline)
{
    auto pending = std::make_shared<PendingStart>();
    // Detached so that a start slower than the deadline can still finish, and then kill its child,
    // after this call has thrown.
    detach(launch(state, std::move(request), pending), QStringLiteral("aws start"));
    try {
        std::shared_ptr<core::LaunchedProcess> process = co_await awaitBefore(state, pending->started, deadline);
        co_return process;
    } catch (...) {
        pending->abandoned = true;
        throw;
    }
}

// What a child printed and how it ended. Shared: a stream may deliver after the call gave up.
struct Output {
    QByteArray output;
    QByteArray diagnostics;
    int exitCode = 0;
    // Counts the end of stdout, the end of stderr and the exit code, in whatever order they come.
    // `done` completes on the third, so the exit code is not read before all output has arrived.
    int remaining = 3;
    Completer<> done;

    void finishOne()
    {
        if (--remaining == 0)
            done.complete();
    }
};

// Keeps the stream's bytes; one past `limit` ends the call at once as `invalid`.
void collect(const std::shared_ptr<core::ByteStream>& stream, std::shared_ptr<Output> output, QByteArray Output::*kept, qsizetype limit)
{
    stream->listen(
        [output, kept, limit](const QByteArray& chunk) {
            QByteArray& bytes = (*output).*kept;
            // Chunks that arrive after the call has ended are dropped, so a child that keeps
            // printing does not grow the buffer.
            if (output->done.isCompleted())
                return;
            // A chunk that would cross the limit is refused whole: with 2,000,000 bytes of stdout
            // held, 100,000 more would make 2,100,000, above 2,097,152. Reaching the limit exactly
            // is allowed.
            if (bytes.size() + chunk.size() > limit) {
                output->done.fail(std::make_exception_ptr(OperationalLogFailure(Kind::invalid)));
                return;
            }
            bytes.append(chunk);
        },
        [output] { output->finishOne(); });
}

QCoro::Task<void> awaitExit(std::shared_ptr<core::LaunchedProcess> process, std::shared_ptr<Output> output)
{
    output->exitCode = co_await process->exitCode();
    output->finishOne();
}

// Takes the process out of the live set however the call ends.
struct Tracked {
    Shared state;
    std::shared_ptr<core::LaunchedProcess> process;
    ~Tracked()
    {
        // Null when the gate or the start failed, before there was a process to list.
        if (process)
            state->live.removeAll(process);
    }
};

// The tool's error words, first match wins. Version 1 of the tool refuses the options every call
// passes before it reaches any service, so its complaint is looked for first.
OperationalLogFailure exitFailure(const QByteArray& diagnostics)
{
    const QString text = QString::fromUtf8(diagnostics);
    const bool unknownOption = text.contains(u"Unknown options") || text.contains(u"unrecognized arguments");
    // Both signs are needed: "Unknown options: --no-cli-pager" asks for version two, while a
    // complaint about some other option falls through to the words below.
    if (unknownOption && (text.contains(u"--no-cli-pager") || text.contains(u"--no-cli-auto-prompt")))
        return OperationalLogFailure::versionTwoNeeded();
    // Denial is looked for before missing credentials, so a message holding both "AccessDenied"
    // and "credentials" ends as `denied`. The match is case-sensitive.
    for (const QStringView word : {u"AccessDenied", u"Unauthorized"}) {
        if (text.contains(word))
            return OperationalLogFailure(Kind::denied);
    }
    for (const QStringView word : {u"ExpiredToken", u"SSO", u"credentials"}) {
        if (text.contains(word))
            return OperationalLogFailure(Kind::authentication);
    }
    return OperationalLogFailure(Kind::unavailable);
}

QStringList argumentsFor(const CloudWatchLogReader::State& state, const QString& service, const QString& operation, const Json& input)
{
    const OperationalLogConnection& c = state.connection;
    // `--no-paginate` leaves paging to `readWithin`, which counts pages and checks tokens. The
    // pager and prompt options keep the tool from waiting for a person. The timeouts are in
    // seconds and apply inside the tool, below the read's own budget.
    QStringList arguments{service,
                          operation,
                          QStringLiteral("--profile"),
                          c.profile(),
                          QStringLiteral("--region"),
                          c.region(),
                          QStringLiteral("--endpoint-url"),
                          c.endpoint(service, state.domains),
                          QStringLiteral("--output"),
                          QStringLiteral("json"),
                          QStringLiteral("--color"),
                          QStringLiteral("off"),
                          QStringLiteral("--no-paginate"),
                          QStringLiteral("--no-cli-pager"),
                          QStringLiteral("--no-cli-auto-prompt"),
                          QStringLiteral("--cli-connect-timeout"),
                          QStringLiteral("3"),
                          QStringLiteral("--cli-read-timeout"),
                          QStringLiteral("8")};
    // An empty object, as the identity call passes, adds no input option at all.
    if (!input.empty())
        arguments += {QStringLiteral("--cli-input-json"), QString::fromUtf8(dumpJson(input))};
    return arguments;
}

// One run of the tool: its answer object, or an OperationalLogFailure. Every value on its command
// line comes from the validated connection or from the program itself.
QCoro::Task<Json> request(Shared state, QString service, QString operation, Json input, Timestamp deadline)
{
    // Declared outside the `try` so that the handlers can still kill the process; it leaves `live`
    // only after that.
    Tracked tracked{state, nullptr};
    try {
        co_await awaitBefore(state, passGate(state), deadline);
        core::ProcessLaunchRequest launch;
        launch.executable = QStringLiteral("aws");
        launch.profile = core::SandboxProfile::humanTerminal;
        launch.arguments = argumentsFor(*state, service, operation, input);
        tracked.process = co_await startBefore(state, std::move(launch), deadline);
        const std::shared_ptr<core::LaunchedProcess> process = tracked.process;
        // Listed first and checked for `closed` second: a `close` during the start could not see
        // this child in `live`, so the check catches it and the handler kills it.
        state->live.append(process);
        if (state->closed)
            fail(Kind::cancelled);

        auto output = std::make_shared<Output>();
        collect(process->stdout(), output, &Output::output, CloudWatchLogReader::kOutputLimit);
        collect(process->stderr(), output, &Output::diagnostics, CloudWatchLogReader::kDiagnosticsLimit);
        detach(awaitExit(process, output), QStringLiteral("aws exit"));
        // Gives the tool end of input, so it cannot sit waiting for something to be typed.
        process->stdin().close();
        co_await awaitBefore(state, output->done, deadline);
        // The permission may have been withdrawn during the call; the answer is then dropped
        // unread.
        co_await awaitBefore(state, passGate(state), deadline);

        if (output->exitCode != 0)
            throw exitFailure(output->diagnostics);
        Json answer = parseJson(output->output);
        if (!answer.is_object())
            throw FormatError(QStringLiteral("the answer of aws is no object"));
        co_return answer;
    } catch (const OperationalLogFailure&) {
        if (tracked.process)
            tracked.process->kill();
        throw;
    } catch (...) {
        if (tracked.process)
            tracked.process->kill();
    }
    // Reached by a spent budget, a failed start, and output that does not parse or is no object.
    // Once closed they all count as `cancelled`, since killing the child is what causes many such
    // endings.
    fail(state->closed ? Kind::cancelled : Kind::unavailable);
}

// Must pass before the first log call. It also proves that `Arn` is a string, which `readWithin`
// relies on when it fills the batch.
void requireIdentity(const CloudWatchLogReader::State& state, const Json& identity)
{
    const OperationalLogConnection& c = state.connection;
    const auto account = identity.find("Account");
    const auto arn = identity.find("Arn");
    if (account == identity.end() || !account->is_string() || fromStd(account->get<std::string>()) != c.accountId())
        fail(Kind::denied);
    if (arn == identity.end() || !arn->is_string())
        fail(Kind::denied);
    const QString text = fromStd(arn->get<std::string>());
    // For partition `aws` and account 123456789012,
    // `arn:aws:sts::123456789012:assumed-role/Reader/session` matches. The end is `\z` because `$`
    // would also accept a trailing newline.
    const QRegularExpression pattern(QStringLiteral("^arn:") + QRegularExpression::escape(c.partition()) + QStringLiteral(":(?:iam|sts)::") +
                                     c.accountId() + QStringLiteral(":[A-Za-z0-9_+=,.@/:-]+\\z"));
    if (text.size() > 2048 || !pattern.match(text).hasMatch())
        fail(Kind::denied);
}

Json pageInput(const OperationalLogConnection& connection, const OperationalLogQuery& query, const std::optional<QString>& token)
{
    Json input = Json::object();
    input["logGroupIdentifier"] = toStd(connection.logGroupArn());
    input["startTime"] = query.startMillis();
    input["endTime"] = query.endMillis();
    input["startFromHead"] = false;
    // The same number bounds the answer in `readWithin`, so a page larger than requested is
    // refused.
    input["limit"] = CloudWatchLogReader::kPageEvents;
    if (connection.streamPrefix())
        input["logStreamNamePrefix"] = toStd(*connection.streamPrefix());
    if (token)
        input["nextToken"] = toStd(*token);
    return input;
}

std::optional<QString> nextTokenOf(const Json& page)
{
    const auto token = page.find("nextToken");
    // Absent and null both mean the last page. An empty string does not; it is refused below.
    if (token == page.end() || token->is_null())
        return std::nullopt;
    if (!token->is_string())
        fail(Kind::invalid);
    const QString text = fromStd(token->get<std::string>());
    if (text.isEmpty() || text.size() > 16384)
        fail(Kind::invalid);
    return text;
}

// The events held so far, each id once, in the order first seen.
struct Held {
    // Events are only appended, so the indexes kept in `positions` stay valid.
    QList<OperationalLogEvent> events;
    QHash<QString, qsizetype> positions;

    // A repeated id must repeat the event exactly.
    void add(OperationalLogEvent event)
    {
        // An exact repeat is dropped and does not count towards the event limit; the same id with
        // different content makes the whole read `invalid`.
        if (const auto found = positions.constFind(event.eventId()); found != positions.cend()) {
            if (events.at(*found).toJson() != event.toJson())
                fail(Kind::invalid);
            return;
        }
        positions.insert(event.eventId(), events.size());
        events.append(std::move(event));
    }
};

QCoro::Task<OperationalLogBatch> readWithin(Shared state, OperationalLogQuery query, Timestamp deadline)
{
    const OperationalLogConnection connection = state->connection;
    const Json identity = co_await request(state, QStringLiteral("sts"), QStringLiteral("get-caller-identity"), Json::object(), deadline);
    requireIdentity(*state, identity);

    Held held;
    std::optional<QString> token;
    QSet<QString> seenTokens;
    bool cut = false;
    int pages = 0;
    for (;;) {
        const Json page = co_await request(state, QStringLiteral("logs"), QStringLiteral("filter-log-events"),
                                           pageInput(connection, query, token), deadline);
        const auto events = page.find("events");
        if (events == page.end() || !events->is_array() || events->size() > size_t(CloudWatchLogReader::kPageEvents))
            fail(Kind::invalid);
        for (size_t i = 0; i < events->size(); ++i) {
            held.add(OperationalLogEvent::fromCloudWatch(events->at(i), query, connection));
            if (held.events.size() >= CloudWatchLogReader::kMaxEvents) {
                // Remembers that the page held further events when the limit was met, so `hasMore`
                // does not depend on the token alone. Ten pages of 200 make 2,000, so the limits
                // meet at the last event of a tenth full page.
                cut = i + 1 < events->size();
                break;
            }
        }
        token = nextTokenOf(page);
        ++pages;
        // A token seen before would fetch the same pages again. With tokens A, B, A the loop stops
        // after page three, and the token left set makes `hasMore` true.
        if (token && seenTokens.contains(*token))
            break;
        if (token)
            seenTokens.insert(*token);
        // An empty page does not end the loop; while a token is given, later pages may still hold
        // events.
        if (!token || pages == CloudWatchLogReader::kMaxPages || held.events.size() >= CloudWatchLogReader::kMaxEvents)
            break;
    }
    // This gate runs outside `request`, so a spent budget is translated here; otherwise `read`
    // would report it as `invalid`.
    try {
        co_await awaitBefore(state, passGate(state), deadline);
    } catch (const BudgetSpent&) {
        fail(Kind::unavailable);
    }

    QList<OperationalLogEvent> ordered = held.events;
    // Newest first, with the later ingestion first among equal times. The stable sort leaves
    // events equal in both in the order they were received.
    std::stable_sort(ordered.begin(), ordered.end(), [](const OperationalLogEvent& a, const OperationalLogEvent& b) {
        if (a.timestamp() != b.timestamp())
            return a.timestamp() > b.timestamp();
        return a.ingestionTime() > b.ingestionTime();
    });
    co_return OperationalLogBatch{.connection = connection,
                                  .query = query,
                                  .callerArn = fromStd(identity.at("Arn").get<std::string>()),
                                  .events = std::move(ordered),
                                  .hasMore = cut || token.has_value(),
                                  .pagesFetched = pages};
}

} // namespace log_reader
} // namespace

CloudWatchLogReader::CloudWatchLogReader(OperationalLogConnection connection, std::shared_ptr<core::ProcessLauncher> launcher, Gate gate,
                                         OperationalLogEndpointDomains domains, Clock& clock, TimerSource& timers)
    : state_(std::make_shared<State>(State{.connection = std::move(connection),
                                           .launcher = std::move(launcher),
                                           .gate = std::move(gate),
                                           .domains = std::move(domains),
                                           .clock = &clock,
                                           .timers = &timers}))
{
}

// Does not close the reader: a read in flight holds its own share of the state and goes on.
CloudWatchLogReader::~CloudWatchLogReader() = default;

QCoro::Task<OperationalLogBatch> CloudWatchLogReader::read(OperationalLogQuery query)
{
    // A share of its own, so nothing after the first suspension needs the reader object.
    const log_reader::Shared state = state_;
    // Refused before the guard below exists, so a rejected second call does not clear `reading`
    // for the first.
    if (state->closed || state->reading)
        log_reader::fail(OperationalLogFailureKind::cancelled);
    state->reading = true;
    struct Done {
        log_reader::Shared state;
        ~Done() { state->reading = false; }
    } done{state};
    // One deadline covers the identity call, up to ten pages and every gate between them; a slow
    // page leaves less time for the rest.
    const Timestamp deadline = state->clock->now() + kBudget;
    try {
        OperationalLogBatch batch = co_await log_reader::readWithin(state, std::move(query), deadline);
        co_return batch;
    } catch (const OperationalLogFailure&) {
        throw;
    } catch (...) {
    }
    // Whatever else was thrown while the answers were taken apart counts as a malformed answer.
    log_reader::fail(OperationalLogFailureKind::invalid);
}

void CloudWatchLogReader::close()
{
    state_->closed = true;
    // Iterates over a copy because a kill may let a read finish, and its `Tracked` then removes
    // the entry from `live`. `closed` is set first so that such a read ends as `cancelled`.
    const QList<std::shared_ptr<core::LaunchedProcess>> live = state_->live;
    for (const auto& process : live)
        process->kill();
}

} // namespace varnel::projects_app
