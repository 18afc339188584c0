#pragma once
// Runs the project's language server for one workspace: launches `dart language-server` in the root,
// connects a client to it, reports the server's state to the diagnostics sink and tears everything
// down on stop, restart or when the server exits. It never restarts a server on its own.
//
// Starts can be overtaken (a stop during a launch, a restart during initialize, an exit during a
// restart); each start takes a generation, and the client only ever sees sinks that drop whatever an
// outdated start produces. The server's standard error is drained into a small tail kept for
// diagnosing it, so a chatty server never blocks on a full pipe.

#include "base/clock.h"
#include "core/contract/diagnostics_sink.h"
#include "core/contract/launched_process.h"
#include "core/contract/process_launcher.h"
#include "core/contract/semantic_token_sink.h"
#include "core/contract/text_document_source.h"
#include "lsp/client/lsp_quick_fix_result.h"
#include "lsp/client/varnel_lsp_client.h"

#include <QPointer>
#include <memory>

namespace varnel::language_app {

class LanguageServerService {
public:
    static constexpr qsizetype serverErrorTailBytes = 64 * 1024;

    LanguageServerService(std::shared_ptr<core::ProcessLauncher> launcher, core::TextDocumentSource* documents,
                          std::shared_ptr<core::SemanticTokenSink> tokens, std::shared_ptr<core::DiagnosticsSink> diagnostics,
                          QString workspacePath, varnel::TimerSource* timers = nullptr);
    ~LanguageServerService();
    LanguageServerService(const LanguageServerService&) = delete;
    LanguageServerService& operator=(const LanguageServerService&) = delete;

    // Never fails; does nothing while a server is held, while stopped or while a start is under way.
    // A stop (and the teardown of a restart) returns once the server has exited, or after a bound.
    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    QCoro::Task<void> restart();
    QCoro::Task<lsp::LspQuickFixResult> requestQuickFixes(QString uri, core::Diagnostic diagnostic);

    // The last bytes the current (or last) server wrote to its standard error.
    QByteArray recentServerErrors() const { return serverErrors_ ? *serverErrors_ : QByteArray(); }
    // Why the server last reported as exited with -1 could not be initialised (its refusal of
    // initialize, for one); empty until then and again once a later start reaches the server.
    QString startFailure() const { return startFailure_; }

private:
    struct Currency;
    struct ExitSubscription;

    QCoro::Task<void> teardown();
    varnel::TimerSource& timerSource() const;
    void exited(quint64 generation, int exitCode);
    bool isCurrent(quint64 generation) const;
    void drainStandardError(const std::shared_ptr<core::LaunchedProcess>& process);
    void watchExit(const std::shared_ptr<core::LaunchedProcess>& process, quint64 generation);

    std::shared_ptr<core::ProcessLauncher> launcher_;
    QPointer<core::TextDocumentSource> documents_;
    std::shared_ptr<core::SemanticTokenSink> tokens_;
    std::shared_ptr<core::DiagnosticsSink> diagnostics_;
    QString workspacePath_;
    varnel::TimerSource* timers_;

    std::shared_ptr<Currency> currency_;
    std::shared_ptr<core::LaunchedProcess> process_;
    std::shared_ptr<lsp::VarnelLspClient> client_;
    std::shared_ptr<ExitSubscription> exitSubscription_;
    std::shared_ptr<QByteArray> serverErrors_;
    QString startFailure_;
    bool starting_ = false;
    // Expires with the service, so a start still waiting on the launcher can tell.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace varnel::language_app
