/*
 * Runs the language server service against real child processes: clangd for one full round trip,
 * and a scripted Python server for start, exit, restart and stop. Each test that needs a server
 * first writes a shell script called dart into the workspace's bin folder, which the launcher
 * searches first, and then creates and starts the service. What the service reports lands in
 * recording sinks, so a test can check the whole order of statuses and not just the last one.
 * Where a test must hold a launch back or watch the process itself, a gated launcher wraps the
 * real one.
 */
#include "language_app/server/language_server_service.h"

#include "base/posix_file.h"
#include "core/testing/fake_text_document_source.h"
#include "core/testing/recording_diagnostics_sink.h"
#include "core/testing/recording_semantic_token_sink.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "stand_in_language_server.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

using namespace varnel;
using core::LanguageServerExited;
using core::LanguageServerRunning;
using core::LanguageServerStarting;
using core::LanguageServerStatus;
using language_app::LanguageServerService;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Lets the event loop run for a while, for events that must not come.
void settle(std::chrono::milliseconds duration) { pumpUntil([] { return false; }, duration); }

// Holds every launch until the test opens the gate, then hands it to the real launcher.
class GatedLauncher final : public core::ProcessLauncher {
public:
    explicit GatedLauncher(std::shared_ptr<core::ProcessLauncher> real) : real_(std::move(real)) {}
    // This call and startPty pass straight through: they neither wait for the gate nor count as
    // starts.
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override { return real_->runRaw(std::move(request)); }
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override { return real_->startPty(std::move(request)); }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        // Counted before the wait, so a test can see that a launch was asked for while the gate is
        // still closed.
        ++starts;
        // Once completed, the gate lets later launches through too, which the tests that restart
        // through this launcher depend on.
        co_await gate.future();
        auto process = co_await real_->start(std::move(request));
        // Keeping a second reference lets a test await the exit code after the service has dropped
        // its own.
        launched.append(process);
        co_return process;
    }

    varnel::Completer<> gate;
    int starts = 0;
    QList<std::shared_ptr<core::LaunchedProcess>> launched;

private:
    std::shared_ptr<core::ProcessLauncher> real_;
};

class LanguageServerServiceTest : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override { varnel::posix::createDirectories(workspace.path("project")); }
    void TearDown() override
    {
        // A test may have reset the service, hence the check. Others have already stopped it, so
        // stopping twice must work.
        if (service)
            runTask(service->stop());
    }

    // A `dart` on the launcher's PATH whose `language-server` runs `command` (the Dart-only flag is ignored).
    void installDart(const QByteArray& command)
    {
        // Any first argument but language-server ends with code 64. The remaining arguments are
        // not handed to the command, since the script never forwards them.
        const QString path = workspace.write("bin/dart", "#!/bin/sh\n[ \"$1\" = language-server ] || exit 64\n" + command + "\n");
        // Without the execute permission the script could not be launched by name.
        varnel::posix::setMode(path, 0755);
    }
    void installStandIn(const char* mode)
    {
        const QString script = workspace.write("tools/server.py", standInLanguageServer);
        // exec replaces the shell with Python, so the process the launcher holds is the server
        // itself, and the exit codes and signals the tests check are the server's own.
        installDart("exec /usr/bin/python3 " + script.toUtf8() + " " + mode);
    }

    std::shared_ptr<core::ProcessLauncher> realLauncher()
    {
        toolchain::ToolchainProcessLauncher::Options options;
        core::EnvironmentMap host;
        host.set(QStringLiteral("PATH"), workspace.path("bin") + QStringLiteral(":/usr/bin:/bin"));
        host.set(QStringLiteral("HOME"), workspace.root());
        options.hostEnvironment = host;
        return std::make_shared<toolchain::ToolchainProcessLauncher>(options);
    }

    void createService(std::shared_ptr<core::ProcessLauncher> launcher = nullptr)
    {
        // Without an argument the real launcher is used directly; tests that need to see the
        // processes pass a gated one.
        service = std::make_unique<LanguageServerService>(launcher ? launcher : realLauncher(), &documents, tokens, diagnostics,
                                                          workspace.path("project"));
    }

    bool reached(const LanguageServerStatus& status, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        // Looks at the latest status only and gives false on timeout. Tests that care about the
        // order compare the recorded list instead.
        return pumpUntil([&] { return diagnostics->lastStatus() == status; }, timeout);
    }
    bool exited() const
    {
        // Nothing is recorded before the first report, so the optional is checked first. Any exit
        // code counts, for tests where the code itself does not matter.
        const auto last = diagnostics->lastStatus();
        return last && std::holds_alternative<LanguageServerExited>(*last);
    }

    std::shared_ptr<varnel::testing::RecordingDiagnosticsSink> diagnostics = std::make_shared<varnel::testing::RecordingDiagnosticsSink>();
    std::shared_ptr<varnel::testing::RecordingSemanticTokenSink> tokens = std::make_shared<varnel::testing::RecordingSemanticTokenSink>();
    varnel::testing::FakeTextDocumentSource documents;
    // Declared last so that it is destroyed first: it was given the address of documents, which
    // has to outlive it.
    std::unique_ptr<LanguageServerService> service;
};

} // namespace

TEST_F(LanguageServerServiceTest, RoundTripWithARealLanguageServer)
{
    ASSERT_TRUE(QFileInfo(QStringLiteral("/usr/bin/clangd")).isExecutable()) << "clangd is not installed (scripts/install-deps.sh installs it)";
    installDart("exec /usr/bin/clangd --log=error --background-index=false");
    const QString file = workspace.write("project/main.c", {});
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    ASSERT_EQ(uri, QStringLiteral("file://") + file) << "the folder must need no escaping";
    const QString source = QStringLiteral("int add(int a, int b) { return a + b; }\n"
                                          "int main(void) {\n"
                                          "    int x = add(1, 2)\n"
                                          "    return x;\n"
                                          "}\n");
    documents.preload({uri, 1, source, QStringLiteral("c")});
    createService();
    runTask(service->start(), std::chrono::seconds(30));
    EXPECT_EQ(diagnostics->statuses, (QList<LanguageServerStatus>{LanguageServerStarting{}, LanguageServerRunning{}}));

    // An empty list may be published before the real one, so waiting for just any list could end
    // too early.
    ASSERT_TRUE(pumpUntil([&] { return diagnostics->latest(uri).has_value() && !diagnostics->latest(uri)->isEmpty(); }, std::chrono::seconds(30)));
    // A copy, so the iterator found in it stays valid for both quick fix requests, whatever is
    // published in the meantime.
    const auto problems = *diagnostics->latest(uri);
    const auto missingSemicolon = std::find_if(problems.begin(), problems.end(), [](const core::Diagnostic& d) {
        return d.severity == core::DiagnosticSeverity::error && d.message.contains(QStringLiteral("';'"));
    });
    // Where the server places the problem differs between its versions; that it names it does not.
    ASSERT_NE(missingSemicolon, problems.end()) << problems.first().toString().toStdString();

    ASSERT_TRUE(pumpUntil([&] { return tokens->latest(uri).has_value(); }, std::chrono::seconds(30)));
    const auto batch = *tokens->latest(uri);
    // The version given when the document was preloaded must come back with its tokens.
    EXPECT_EQ(batch.version, 1);
    const auto isAddDeclaration = [](const core::SemanticToken& t) {
        // In the first source line "int " takes characters 0 to 3, so the name add starts at 4 and
        // is 3 long.
        return t.line == 0 && t.startCharacter == 4 && t.length == 3 && t.tokenType == QStringLiteral("function");
    };
    EXPECT_TRUE(std::any_of(batch.tokens.begin(), batch.tokens.end(), isAddDeclaration)) << batch.toString().toStdString();
    for (const auto& token : batch.tokens) {
        EXPECT_GE(token.line, 0);
        // The source has five lines of text, numbered 0 to 4.
        EXPECT_LE(token.line, 4);
        EXPECT_GT(token.length, 0);
    }

    const auto fixes = runTask(service->requestQuickFixes(uri, *missingSemicolon), std::chrono::seconds(15));
    ASSERT_EQ(fixes.status, lsp::LspQuickFixStatus::success) << fixes.toString().toStdString();
    ASSERT_FALSE(fixes.fixes.isEmpty());
    const auto& fix = fixes.fixes.first();
    EXPECT_TRUE(fix.isEnabled()) << fix.toString().toStdString();
    ASSERT_EQ(fix.edits.size(), 1);
    const auto& edit = fix.edits.first();
    QStringList lines = source.split(QLatin1Char('\n'));
    // The edit is applied by hand below within one entry of the split text, which only works when
    // it starts and ends on the same line.
    ASSERT_EQ(edit.range.startLine, edit.range.endLine) << edit.range.toString().toStdString();
    ASSERT_LT(edit.range.startLine, lines.size());
    // An insertion has equal start and end, so it replaces no characters: at 2:21 to 2:21, for
    // example, the semicolon would go right after the closing parenthesis.
    lines[edit.range.startLine].replace(edit.range.startCharacter, edit.range.endCharacter - edit.range.startCharacter, edit.newText);
    EXPECT_EQ(lines.join(QLatin1Char('\n')), QString(source).replace(QStringLiteral("add(1, 2)\n"), QStringLiteral("add(1, 2);\n")))
        << "the fix completes the declaration and changes nothing else";

    runTask(service->stop());
    EXPECT_TRUE(tokens->cleared.contains(uri));
    // A request made after the stop must still finish, with a message in place of fixes.
    EXPECT_EQ(runTask(service->requestQuickFixes(uri, *missingSemicolon)).message, QStringLiteral("The language server is not running."));
}

TEST_F(LanguageServerServiceTest, MissingToolchainIsReportedAbsent)
{
    // No dart is installed here, so the launch itself fails. That is reported as absent, a
    // different status from a server that started and then exited.
    createService();
    runTask(service->start());
    ASSERT_EQ(diagnostics->statuses.size(), 2);
    const auto* absent = std::get_if<core::LanguageServerAbsent>(&diagnostics->statuses.at(1));
    ASSERT_NE(absent, nullptr);
    EXPECT_TRUE(absent->reason.startsWith(QStringLiteral("ProcessException: "))) << absent->reason.toStdString();
    // The reason has to name the command that was tried, so that a reader can tell which program
    // is missing.
    EXPECT_TRUE(absent->reason.contains(QStringLiteral("dart language-server --client-id=varn"))) << absent->reason.toStdString();
}

TEST_F(LanguageServerServiceTest, ServerExitAfterInitializeIsReportedWithItsCode)
{
    // This mode answers initialize, reads one more message and exits with 1, so running is reached
    // before the exit.
    installStandIn("exit-after-initialize");
    documents.preload({QStringLiteral("file:///x/a.dart"), 1, QStringLiteral("x"), QStringLiteral("dart")});
    createService();
    runTask(service->start());
    ASSERT_TRUE(reached(LanguageServerExited{1}));
    EXPECT_EQ(diagnostics->statuses,
              (QList<LanguageServerStatus>{LanguageServerStarting{}, LanguageServerRunning{}, LanguageServerExited{1}}));
    // The exit clears the tokens of the open document, and does so exactly once.
    EXPECT_EQ(tokens->cleared, QList<QString>{QStringLiteral("file:///x/a.dart")});
    // An empty diagnostic will do, as there is no server left to ask about it.
    EXPECT_EQ(runTask(service->requestQuickFixes(QStringLiteral("file:///x/a.dart"), core::Diagnostic{})).message,
              QStringLiteral("The language server is not running."));

    // No process is held any more, so a later start launches a new server.
    installStandIn("normal");
    runTask(service->start());
    EXPECT_TRUE(reached(LanguageServerRunning{}));
}

TEST_F(LanguageServerServiceTest, ARefusedInitializeIsReportedAsExitedAndEndsTheServer)
{
    installStandIn("refuse");
    documents.preload({QStringLiteral("file:///x/a.dart"), 1, QStringLiteral("x"), QStringLiteral("dart")});
    auto gated = std::make_shared<GatedLauncher>(realLauncher());
    // Opened in advance: the wrapper is used here only to get hold of the launched process.
    gated->gate.complete();
    createService(gated);
    runTask(service->start());
    // Running is never reported, and the exit carries -1. The server's own explanation is kept
    // apart, in startFailure.
    EXPECT_EQ(diagnostics->statuses, (QList<LanguageServerStatus>{LanguageServerStarting{}, LanguageServerExited{-1}}));
    EXPECT_EQ(service->startFailure(), QStringLiteral("Bad state: The language server refused to initialize: no"));
    ASSERT_EQ(gated->launched.size(), 1);
    runTask(gated->launched.first()->exitCode()); // the server was shut down
    EXPECT_EQ(runTask(service->requestQuickFixes(QStringLiteral("file:///x/a.dart"), core::Diagnostic{})).message,
              QStringLiteral("The language server is not running."));

    installStandIn("normal");
    runTask(service->restart());
    EXPECT_EQ(diagnostics->lastStatus(), LanguageServerStatus(LanguageServerRunning{}));
    // A successful restart also wipes the text of the earlier failure.
    EXPECT_TRUE(service->startFailure().isEmpty());
}

TEST_F(LanguageServerServiceTest, ChattyStandardErrorNeverBlocksTheServer)
{
    // This mode writes 1 MiB to standard error before it reads initialize. That is more than a
    // pipe normally holds, so if nobody drained it the server would block in the write and never
    // answer.
    installStandIn("chatty");
    createService();
    runTask(service->start());
    EXPECT_EQ(diagnostics->lastStatus(), LanguageServerStatus(LanguageServerRunning{}));
    // The output may still be arriving once the server counts as running, so wait until the kept
    // tail is full.
    ASSERT_TRUE(pumpUntil([&] { return service->recentServerErrors().size() == LanguageServerService::serverErrorTailBytes; }));
    EXPECT_EQ(service->recentServerErrors(), QByteArray(LanguageServerService::serverErrorTailBytes, 'e'));
}

TEST_F(LanguageServerServiceTest, AFrameThatNeverCompletesIsCutAtTheBound)
{
    // The header announces 900000000 bytes but only 80 MiB follow, after which the server just
    // waits. A client that held out for the whole body would never finish.
    installStandIn("flood");
    createService();
    runTask(service->start(), std::chrono::seconds(30));
    ASSERT_TRUE(pumpUntil([&] { return exited(); }, std::chrono::seconds(30)));
    // Initialize was never answered, so running must not show up even briefly.
    EXPECT_FALSE(diagnostics->statuses.contains(LanguageServerStatus(LanguageServerRunning{})));
}

TEST_F(LanguageServerServiceTest, RestartDuringInitializeReportsNoExitForTheOldClient)
{
    installStandIn("silent");
    createService();
    // Kept rather than awaited, because this server never answers and the task would not finish by
    // itself.
    auto first = service->start();
    ASSERT_TRUE(pumpUntil([&] { return !diagnostics->statuses.isEmpty(); }));
    // Never answering initialize leaves the status at starting.
    settle(std::chrono::milliseconds(200));
    EXPECT_EQ(diagnostics->statuses, QList<LanguageServerStatus>{LanguageServerStarting{}});

    installStandIn("normal");
    runTask(service->restart());
    // The overtaken start has to finish as well, although its server never replied.
    runTask(std::move(first));
    // Each attempt reports its own starting, and no exit appears between the two.
    EXPECT_EQ(diagnostics->statuses,
              (QList<LanguageServerStatus>{LanguageServerStarting{}, LanguageServerStarting{}, LanguageServerRunning{}}));
    settle(std::chrono::milliseconds(200)); // the old server's exit arrives after this and must be dropped
    EXPECT_EQ(diagnostics->lastStatus(), LanguageServerStatus(LanguageServerRunning{}));
}

TEST_F(LanguageServerServiceTest, StopDuringTheLaunchKillsTheNewProcessSilently)
{
    installStandIn("normal");
    auto gated = std::make_shared<GatedLauncher>(realLauncher());
    createService(gated);
    auto first = service->start();
    auto second = service->start();
    EXPECT_TRUE(second.isReady()) << "a second start returns at once";
    EXPECT_EQ(gated->starts, 1);

    // The launch is still held at the gate, so at this point there is no process to stop.
    runTask(service->stop());
    // Only now does the overtaken start receive a live process, which it has to end itself because
    // the stop has already returned.
    gated->gate.complete();
    runTask(std::move(first));
    ASSERT_EQ(gated->launched.size(), 1);
    EXPECT_TRUE(gated->launched.first()->exitCode().isReady()) << "the overtaken start held its server until it was gone";
    // Ended by signal 15, SIGTERM, which shows as the negative number.
    EXPECT_EQ(runTask(gated->launched.first()->exitCode()), -15);
    settle(std::chrono::milliseconds(100));
    // Neither the stop nor the killed process adds a status.
    EXPECT_EQ(diagnostics->statuses, QList<LanguageServerStatus>{LanguageServerStarting{}});

    runTask(service->start());
    EXPECT_EQ(gated->starts, 1) << "a stopped service refuses to start";
    // Unlike start, a restart brings a stopped service back.
    runTask(service->restart());
    EXPECT_EQ(diagnostics->lastStatus(), LanguageServerStatus(LanguageServerRunning{}));
}

TEST_F(LanguageServerServiceTest, DroppingARunningServiceEndsItsServer)
{
    installStandIn("normal");
    auto gated = std::make_shared<GatedLauncher>(realLauncher());
    gated->gate.complete();
    createService(gated);
    runTask(service->start());
    ASSERT_EQ(diagnostics->lastStatus(), LanguageServerStatus(LanguageServerRunning{}));
    // Destroyed without a stop, so nothing awaits the shutdown. The launcher's reference keeps the
    // process available for the check on its exit code.
    service.reset();
    EXPECT_EQ(runTask(gated->launched.first()->exitCode()), -15);
    settle(std::chrono::milliseconds(100));
    EXPECT_EQ(diagnostics->lastStatus(), LanguageServerStatus(LanguageServerRunning{})) << "a dropped service reports nothing";
}

TEST_F(LanguageServerServiceTest, AStopOrRestartReturnsOnlyOnceTheServerHasExited)
{
    installStandIn("normal");
    auto gated = std::make_shared<GatedLauncher>(realLauncher());
    gated->gate.complete();
    createService(gated);
    runTask(service->start());
    runTask(service->restart());
    ASSERT_EQ(gated->launched.size(), 2);
    // isReady is read without running the event loop again, so the exit must have been seen before
    // the restart returned. Entry 0 belongs to the start and entry 1 to the restart.
    EXPECT_TRUE(gated->launched[0]->exitCode().isReady()) << "the old server is gone before the new one starts";
    EXPECT_EQ(diagnostics->lastStatus(), LanguageServerStatus(LanguageServerRunning{}));
    runTask(service->stop());
    EXPECT_TRUE(gated->launched[1]->exitCode().isReady());
}
