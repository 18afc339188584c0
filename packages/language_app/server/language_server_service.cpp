/*
 * Runs one language server process for a workspace and connects its client to the diagnostics and
 * token sinks. A start launches the process, builds the client on it, watches for its exit and
 * then initialises the protocol; stop, restart, an unexpected exit and a failed initialisation all
 * go through the same teardown. Since these steps wait and can overtake each other, each start
 * takes a generation number and each teardown moves it on. Work that resumes compares its number
 * before it touches the service or reports a status.
 */
#include "language_app/server/language_server_service.h"

#include "base/async.h"
#include "base/failures.h"
#include "lsp/wire/process_lsp_transport.h"
#include "toolchain/launcher/exit_within.h"

#include <QUrl>

namespace varnel::language_app {

// Shared with the sink wrappers, which may outlive the service. A first start takes generation 1,
// its teardown moves to 2 and the next start takes 3, so sinks made for 1 never become current
// again.
struct LanguageServerService::Currency {
    quint64 generation = 0;
    bool stopped = false;
    bool holds(quint64 start) const { return generation == start && !stopped; }
};

// Shared between the service and the exit callback, so the callback can learn that it must not
// touch the service any more.
struct LanguageServerService::ExitSubscription {
    bool cancelled = false;
};

namespace {

// The sinks as one start of the service sees them: calls are dropped once that start is outdated.
class GenerationDiagnostics final : public core::DiagnosticsSink {
public:
    GenerationDiagnostics(std::shared_ptr<core::DiagnosticsSink> sink, std::function<bool()> current)
        : sink_(std::move(sink)), current_(std::move(current)) {}
    void publish(const QUrl& uri, const QList<core::Diagnostic>& diagnostics) override
    {
        // Asked on every call, not once: teardown moves the generation before it disposes of the
        // client, so whatever the client publishes while closing is dropped.
        if (current_())
            sink_->publish(uri, diagnostics);
    }
    void serverStatus(const core::LanguageServerStatus& status) override
    {
        if (current_())
            sink_->serverStatus(status);
    }
    void clear() override
    {
        if (current_())
            sink_->clear();
    }

private:
    std::shared_ptr<core::DiagnosticsSink> sink_;
    std::function<bool()> current_;
};

class GenerationTokens final : public core::SemanticTokenSink {
public:
    GenerationTokens(std::shared_ptr<core::SemanticTokenSink> sink, std::function<bool()> current)
        : sink_(std::move(sink)), current_(std::move(current)) {}
    void acceptTokens(const core::SemanticTokenBatch& batch) override
    {
        if (current_())
            sink_->acceptTokens(batch);
    }
    void clearTokens(const QString& uri) override
    {
        if (current_())
            sink_->clearTokens(uri);
    }

private:
    std::shared_ptr<core::SemanticTokenSink> sink_;
    std::function<bool()> current_;
};

core::ProcessLaunchRequest serverRequest(const QString& workspacePath)
{
    core::ProcessLaunchRequest request;
    request.executable = QStringLiteral("dart");
    request.arguments = {QStringLiteral("language-server"), QStringLiteral("--client-id=varn")};
    request.workingDirectory = workspacePath;
    request.profile = core::SandboxProfile::humanTerminal;
    request.terminal = false;
    return request;
}

// The coroutine holds its arguments by value, so the process object lives until its exit code
// arrives, even after the service has let go of it.
QCoro::Task<void> awaitExit(std::shared_ptr<core::LaunchedProcess> process, std::function<void(int)> onExit)
{
    const int code = co_await process->exitCode();
    onExit(code);
}

// Keeps the client alive until its disposal has finished, for an owner that is going away.
QCoro::Task<void> disposeDetached(std::shared_ptr<lsp::VarnelLspClient> client) { co_await client->dispose(); }

// How long an ended server may take to go after SIGTERM before its stop returns anyway.
constexpr std::chrono::seconds serverExitBound{5};

// Sends the server SIGTERM and holds it until it has exited, at most for the bound: its process
// object is freed only by that exit, so a server merely signalled outlives whoever dropped it.
QCoro::Task<void> endServer(std::shared_ptr<core::LaunchedProcess> process, varnel::TimerSource& timers)
{
    process->kill();
    try {
        QCoro::Task<int> exit = process->exitCode();
        QCoro::Task<std::optional<int>> bounded = toolchain::exitWithin(std::move(exit), serverExitBound, timers);
        // The result is ignored: an exit in time and an elapsed bound both simply end the wait.
        co_await std::move(bounded);
    } catch (...) {
        // An exit that cannot be awaited leaves nothing to wait for.
    }
}

} // namespace

LanguageServerService::LanguageServerService(std::shared_ptr<core::ProcessLauncher> launcher, core::TextDocumentSource* documents,
                                             std::shared_ptr<core::SemanticTokenSink> tokens,
                                             std::shared_ptr<core::DiagnosticsSink> diagnostics, QString workspacePath,
                                             varnel::TimerSource* timers)
    : launcher_(std::move(launcher)), documents_(documents), tokens_(std::move(tokens)), diagnostics_(std::move(diagnostics)),
      workspacePath_(std::move(workspacePath)), timers_(timers), currency_(std::make_shared<Currency>())
{
}

// A destructor cannot wait, so the client and the process move into detached coroutines that own
// them. Currency and subscription are changed first: late sink calls are then dropped, and the
// exit callback, which holds a plain pointer to this service, does nothing. The timer source is
// passed by reference and must outlive the wait for the exit.
LanguageServerService::~LanguageServerService()
{
    currency_->stopped = true;
    ++currency_->generation;
    if (exitSubscription_)
        exitSubscription_->cancelled = true;
    if (client_)
        varnel::detach(disposeDetached(std::move(client_)), QStringLiteral("disposing the language client"));
    if (process_)
        varnel::detach(endServer(std::move(process_), timerSource()), QStringLiteral("ending the language server"));
}

varnel::TimerSource& LanguageServerService::timerSource() const { return timers_ ? *timers_ : varnel::RealTimerSource::instance(); }

bool LanguageServerService::isCurrent(quint64 generation) const { return currency_->holds(generation); }

// Does nothing while a process is held, another start is under way or the service is stopped; only
// restart lifts the stopped flag. Failures end up as a reported status, not as an exception from
// the launch or the initialisation.
QCoro::Task<void> LanguageServerService::start()
{
    if (process_ || currency_->stopped || starting_)
        co_return;
    const quint64 generation = ++currency_->generation;
    starting_ = true;
    diagnostics_->serverStatus(core::LanguageServerStarting{});

    // The service may be destroyed during a wait, so what is needed afterwards is copied into
    // locals, and the weak pointer is tested before any member is used again.
    const std::weak_ptr<int> alive = alive_;
    varnel::TimerSource& timers = timerSource();
    const std::shared_ptr<core::ProcessLauncher> launcher = launcher_;
    const core::ProcessLaunchRequest request = serverRequest(workspacePath_);
    std::shared_ptr<core::LaunchedProcess> process;
    std::optional<QString> launchError;
    try {
        process = co_await launcher->start(request);
    } catch (...) {
        launchError = varnel::currentExceptionText(std::current_exception());
    }
    // No member holds the new process yet, so it has to be ended here or it would keep running
    // without an owner.
    if (alive.expired()) {
        if (process)
            co_await endServer(process, timers);
        co_return;
    }
    if (launchError) {
        if (isCurrent(generation)) {
            starting_ = false;
            diagnostics_->serverStatus(core::LanguageServerAbsent{*launchError});
        }
        co_return;
    }
    // A stop or restart came during the launch. Its teardown found process_ still empty and could
    // not end this process, so that falls to this start.
    if (!isCurrent(generation)) {
        co_await endServer(process, timers);
        co_return;
    }

    process_ = process;
    startFailure_.clear();
    drainStandardError(process);
    // Captures the shared currency and not the service, so the wrappers can still ask after the
    // service is gone.
    std::function<bool()> current = [currency = currency_, generation] { return currency->holds(generation); };
    client_ = std::make_shared<lsp::VarnelLspClient>(std::make_shared<GenerationDiagnostics>(diagnostics_, current), documents_.data(),
                                                     std::make_shared<GenerationTokens>(tokens_, current),
                                                     std::make_unique<lsp::ProcessLspTransport>(process), timers_);
    // Watched before the initialisation waits, so a server that dies during it is noticed. That
    // exit moves the generation, and the failure branch below then reports nothing more.
    watchExit(process, generation);

    const std::shared_ptr<lsp::VarnelLspClient> client = client_;
    const QString rootUri = QUrl::fromLocalFile(workspacePath_).toString(QUrl::FullyEncoded);
    std::optional<QString> initialisationError;
    try {
        co_await client->start(rootUri);
    } catch (...) {
        initialisationError = varnel::currentExceptionText(std::current_exception());
    }
    if (alive.expired())
        co_return;
    if (initialisationError) {
        if (isCurrent(generation)) {
            try {
                co_await teardown();
            } catch (...) {
                // Disposal failed after the process was killed; the exit below still stands.
            }
            // Exactly one step means that only the teardown above moved the generation. If this
            // start was 5, teardown makes it 6; a restart meanwhile would move it further, and
            // this older failure must not overwrite the newer status.
            if (!alive.expired() && !currency_->stopped && currency_->generation == generation + 1) {
                startFailure_ = *initialisationError;
                diagnostics_->serverStatus(core::LanguageServerExited{-1});
            }
        }
        co_return;
    }
    // Whoever moved the generation has already reset starting_, and the flag may by now belong to
    // a newer start.
    if (currency_->generation != generation)
        co_return;
    if (!currency_->stopped)
        starting_ = false;
}

// Keeps only the end of the error output: a buffer 10 bytes over the limit loses its oldest 10.
// The cut goes by bytes, so the tail can begin inside a multi-byte character. Each start gets its
// own buffer, held by the listener, so late output of an old server does not mix with the new
// one's.
void LanguageServerService::drainStandardError(const std::shared_ptr<core::LaunchedProcess>& process)
{
    serverErrors_ = std::make_shared<QByteArray>();
    try {
        process->stderr()->listen([tail = serverErrors_](const QByteArray& chunk) {
            tail->append(chunk);
            if (tail->size() > serverErrorTailBytes)
                tail->remove(0, tail->size() - serverErrorTailBytes);
        });
    } catch (const varnel::StateError&) {
        // A process without a connected standard error has nothing to drain.
    }
}

void LanguageServerService::watchExit(const std::shared_ptr<core::LaunchedProcess>& process, quint64 generation)
{
    auto subscription = std::make_shared<ExitSubscription>();
    exitSubscription_ = subscription;
    // The callback holds a plain this, so the flag is tested first; both teardown and the
    // destructor set it.
    awaitExit(process, [this, subscription, generation](int code) {
        if (!subscription->cancelled)
            exited(generation, code);
    });
}

void LanguageServerService::exited(quint64 generation, int exitCode)
{
    if (!isCurrent(generation))
        return;
    // The teardown's first steps (token clearing, the new generation) run before the report.
    varnel::detach(teardown(), QStringLiteral("tearing down an exited language server"));
    // Goes straight to the sink, because the client's wrapper is already outdated by the teardown.
    diagnostics_->serverStatus(core::LanguageServerExited{exitCode});
}

// Everything up to the first wait runs at once: tokens of the open documents are cleared, the
// generation moves and the members are emptied. A second teardown or a new start that comes during
// the waits therefore finds no client or process to handle twice.
QCoro::Task<void> LanguageServerService::teardown()
{
    if (client_ && documents_)
        for (const core::TextDocumentSnapshot& document : documents_->openDocuments())
            tokens_->clearTokens(document.uri);
    ++currency_->generation;
    starting_ = false;
    const auto subscription = std::exchange(exitSubscription_, nullptr);
    const auto client = std::exchange(client_, nullptr);
    const auto process = std::exchange(process_, nullptr);
    if (subscription)
        subscription->cancelled = true;
    // A failed disposal is held back until the process has been ended, then passed on to the
    // caller.
    std::exception_ptr disposal;
    if (client) {
        try {
            co_await client->dispose();
        } catch (...) {
            disposal = std::current_exception();
        }
    }
    if (process)
        co_await endServer(process, timerSource());
    if (disposal)
        std::rethrow_exception(disposal);
}

// The flag is set before the teardown, so a start that is still waiting for its launch finds
// itself outdated and ends its own process.
QCoro::Task<void> LanguageServerService::stop()
{
    currency_->stopped = true;
    co_await teardown();
}

// The flag is lifted only after the teardown, and it must be lifted before start, which otherwise
// returns at once. If the teardown throws, no new start follows.
QCoro::Task<void> LanguageServerService::restart()
{
    co_await teardown();
    currency_->stopped = false;
    co_await start();
}

QCoro::Task<lsp::LspQuickFixResult> LanguageServerService::requestQuickFixes(QString uri, core::Diagnostic diagnostic)
{
    // The local copy keeps the client alive through the wait, as a teardown may empty client_
    // meanwhile. Without a client the caller gets a failure result and no exception.
    const std::shared_ptr<lsp::VarnelLspClient> client = client_;
    if (!client)
        co_return lsp::LspQuickFixResult::failure(QStringLiteral("The language server is not running."));
    co_return co_await client->requestQuickFixes(std::move(uri), std::move(diagnostic));
}

} // namespace varnel::language_app
