/*
 * Runs Flutter, Dart and Serverpod targets through a real workbench, with shell scripts standing
 * in for the tools, and checks the tabs, preview states, processes and status texts that result. A
 * test first writes its packages and tools, then opens the bench, which detects targets and
 * creates the terminals, and only then starts a run. Runs proceed in the background, so results
 * are awaited with pumpUntil, while the absence of a result is checked after a fixed wait. The
 * scripts log their arguments and signals into the workspace, where the tests read them back.
 */
#include "varnel/tests/workbench/workbench_fixture.h"

#include "core/testing/in_memory_preferences_store.h"
#include "runner/preview/preview_run_state.h"
#include "runner/targets/detect_run_targets.h"
#include "settings_app/trust/workspace_trust_store.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <csignal>
#include <QFile>

namespace varnel::app::workbench_testing {
namespace {

using runner::RunTarget;
using runner::RunTargetKind;
using terminal_app::TerminalSessionManager;
using varnel::testing::runTask;

// The dependency on the flutter SDK is what marks a package as a Flutter app, in contrast to the
// plain Dart package some tests write.
const QByteArray flutterPubspec = "name: app\ndependencies:\n  flutter:\n    sdk: flutter\n";

// Serves a web app as the run tool does, writes its pid where asked and logs its arguments and the
// reload signals it gets into its folder.
const QByteArray flutterStandIn = R"(
echo "$@" >> arguments.log
pidfile=""
while [ $# -gt 0 ]; do case "$1" in --pid-file) pidfile="$2"; shift;; esac; shift; done
[ -n "$pidfile" ] && echo $$ > "$pidfile"
trap 'echo USR1 >> signals.log; echo "Performing hot reload..."; echo "Reloaded 1 of 1 libraries in 5ms."' USR1
trap 'echo USR2 >> signals.log; echo "Performing hot restart..."' USR2
echo "Launching lib/main.dart on Web Server in debug mode..."
echo "lib/main.dart is being served at http://127.0.0.1:8123"
while :; do sleep 0.05; done
)";

// Serverpod's tool: the server says it runs and stays up.
const QByteArray serverpodStandIn = "echo 'Starting server...'\necho ' ✓ Server running.'\nwhile :; do sleep 0.05; done\n";
// A server that exits before it is ready.
const QByteArray failingServerpodStandIn = "echo 'Starting server...'\nexit 3\n";
// A server that is never ready.
const QByteArray slowServerpodStandIn = "echo 'Starting server...'\nwhile :; do sleep 0.05; done\n";

// A real workbench over stand-in tools on the launcher's PATH and real pseudo-terminals.
class WorkbenchRunTest : public WorkbenchTest {
protected:
    // Destroys the bench first. It belongs to the base fixture and would otherwise outlive the
    // trust store of this class, to which it holds a pointer.
    void TearDown() override { bench.reset(); }

    // Writes an app that can be previewed: the web folder gives it a web target, without which a
    // preview run is refused.
    void flutterApp(const QString& folder = QStringLiteral("."))
    {
        // The default "." gives an empty prefix and puts the files at the root, while
        // "shop_flutter" gives "shop_flutter/pubspec.yaml".
        const QString base = folder == QLatin1String(".") ? QString() : folder + QLatin1Char('/');
        workspace.write(base + "pubspec.yaml", flutterPubspec);
        workspace.write(base + "lib/main.dart", "void main() {}");
        workspace.write(base + "web/index.html", "<html></html>");
    }
    // A Serverpod server package whose pubspec launches the Flutter app in `frontEnd` (a folder of the root).
    void serverpodStack(const QByteArray& tool, const QString& frontEnd = {})
    {
        // The front end's path is relative to the server package, two levels down: with
        // "shop_flutter" it becomes ../../shop_flutter, which leads back to the root. The API
        // define written with it should reappear among the arguments of the front end's run.
        QByteArray pubspec = "name: shop_server\ndependencies:\n  serverpod: 2.0.0\n";
        if (!frontEnd.isEmpty())
            pubspec += "serverpod:\n  flutter_apps:\n    shop:\n      path: ../../" + frontEnd.toUtf8()
                    + "\n      dart-define:\n        API: http://localhost:8080\n";
        workspace.write("backend/shop_server/pubspec.yaml", pubspec);
        workspace.write("backend/shop_server/bin/main.dart", "void main() {}");
        QDir().mkpath(workspace.path("backend/shop_server/config"));
        toolchain::testing::writeStandIn(tools.filePath(QStringLiteral("serverpod")), tool, "/bin/bash");
        // The stack's command runs in a login shell, whose system profile sets PATH afresh; the
        // terminals' HOME puts the stand-ins back in front, as a person's profile puts their tools.
        QDir().mkpath(tools.filePath(QStringLiteral("home")));
        QFile profile(tools.filePath(QStringLiteral("home/.profile")));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write("PATH=\"" + tools.path().toUtf8() + ":$PATH\"\n");
    }
    // Kept apart from flutterApp so that a test can have the app without the tool.
    void flutterOnPath() { toolchain::testing::writeStandIn(tools.filePath(QStringLiteral("flutter")), flutterStandIn, "/bin/bash"); }
    // Opens the bench with the folder's trust already decided, or undecided when empty. The record
    // has to be stored before opening, and the services set before opened(), so that the bench
    // finds the decision when it looks. The terminals appear some time later, hence the final
    // wait.
    void openTrusted(std::optional<core::WorkspaceTrust> trust)
    {
        silentDart();
        if (trust)
            runTask(trustStore.record(trustStore.resolver().locate(workspace.root()).key, *trust, settings_app::TrustReason::settings));
        open([](VarnelWorkbenchStateInputs& in) { in.localAllowed = [] { return true; }; });
        // No trust question or project dialogs are supplied, as the tests here never add a
        // project.
        bench->setProjectServices({&trustStore, nullptr, nullptr});
        opened();
        ASSERT_TRUE(pumpUntil([this] { return bench->terminals() != nullptr; }));
    }
    // Lets detached work that would have started run on.
    static void settle() { varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(200)); }
    // Waits until the shell has either a pid or a failure, so a failed start ends the wait too and
    // gives 0.
    qint64 runShell()
    {
        const auto entry = runTask(bench->terminals()->openShell());
        EXPECT_TRUE(pumpUntil([&] { return entry->pid.has_value() || entry->isFailed(); }));
        return entry->pid.value_or(0);
    }
    // The script creates the file at its first signal, so a missing file reads as no signals yet.
    QByteArray signalLog() const { return workspace.exists("signals.log") ? workspace.read("signals.log") : QByteArray(); }
    runner::PreviewRunState previewState(const RunTarget& target) const { return bench->terminals()->previewStateFor(target.previewRunId()); }
    // Returns the first tab with this id, or null if there is none. Preview tabs are found by the
    // target's previewRunId(), other runs by its id().
    TerminalSessionManager::EntryPtr entryFor(const QString& runTargetId) const
    {
        for (const auto& entry : bench->terminals()->entries())
            if (entry->runTargetId == runTargetId)
                return entry;
        return nullptr;
    }
    // Returns the last matching tab. When it is the same tab that entryFor found, the run did not
    // open a second one.
    TerminalSessionManager::EntryPtr lastEntryFor(const QString& runTargetId) const
    {
        TerminalSessionManager::EntryPtr last;
        for (const auto& entry : bench->terminals()->entries())
            if (entry->runTargetId == runTargetId)
                last = entry;
        return last;
    }

    // Must stay above the trust store, which is built with its address.
    core::testing::InMemoryPreferencesStore preferences;
    settings_app::WorkspaceTrustStore trustStore{&preferences};
};

TEST_F(WorkbenchRunTest, RunStartWithoutAnyPackageSaysSoAfterOneFreshDetection)
{
    openTrusted(std::nullopt);
    EXPECT_TRUE(bench->runTargets().isEmpty());
    // A package written after the services opened is what the fresh detection finds.
    bench->runPrimary();
    ASSERT_TRUE(pumpUntil([this] { return !bench->runStatusText().isEmpty(); }));
    EXPECT_EQ(bench->runStatusText(), QStringLiteral("실행할 대상을 찾지 못했습니다 (pubspec.yaml)"));

    workspace.write("tool/pubspec.yaml", "name: tool\n");
    workspace.write("tool/bin/main.dart", "void main() {}");
    // The bench's own list is still empty, so the test works out the id by detecting directly. If
    // nothing were found, value(0) would give a default target, which the prefix check below
    // catches.
    const QString tool = runner::detectRunTargetsNow(workspace.root()).value(0).id();
    ASSERT_TRUE(tool.startsWith(QStringLiteral("dartApp:")));
    bench->runTargetById(tool);
    ASSERT_TRUE(pumpUntil([&] { return entryFor(tool) != nullptr; }));
    EXPECT_EQ(bench->runTargets().size(), 1);
    // The message left by the first attempt has to be gone once a run succeeds.
    EXPECT_TRUE(bench->runStatusText().isEmpty());
}

TEST_F(WorkbenchRunTest, AFlutterAppWithoutTheToolOnThePathReportsItAndStartsNothing)
{
    flutterApp();
    openTrusted(std::nullopt);
    ASSERT_EQ(bench->runTargets().size(), 1);
    // Hidden first, so that the docked placement checked below can only come from the run.
    bench->hidePreview();
    bench->runPrimary();
    EXPECT_EQ(bench->effectivePreviewPlacement(), PreviewPlacement::dock) << "docked before the run starts";
    const RunTarget app = bench->runTargets().first();
    ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<runner::PreviewFailed>(previewState(app)); }));
    EXPECT_EQ(std::get<runner::PreviewFailed>(previewState(app)).reason,
              QStringLiteral("`flutter` 명령을 PATH 에서 찾지 못해 실행하지 않았습니다. 설치하거나 로그인 셸의 PATH 에 추가한 뒤 다시 실행하세요."));
    // The failed run still gets a tab, but without a pid, which shows that no process was started.
    const auto entry = entryFor(app.previewRunId());
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->pid.has_value());
}

// Covers a plain shell next to a preview: stopping must not end the shell, and re-running must
// start the app instead of touching it. After that, saved files have to reach the preview tool as
// signals.
TEST_F(WorkbenchRunTest, APreviewRunReloadsOnSavesAndRerunAndStopLeaveAPlainShellAlone)
{
    flutterApp();
    flutterOnPath();
    // Untrusted: nothing starts by itself, so the run below is the only one.
    openTrusted(core::WorkspaceTrust::untrusted);
    // The automatic start counts as done even though the folder is untrusted, while the preview
    // itself stays idle.
    bench->afterFrame();
    EXPECT_TRUE(bench->chatPreviewStarted());
    const RunTarget app = bench->runTargets().first();
    EXPECT_TRUE(std::holds_alternative<runner::PreviewIdle>(previewState(app)));

    // With a plain shell active, stop leaves it running and re-run runs the first target.
    const qint64 shell = runShell();
    bench->stopActiveRun();
    // Gives a wrongly sent stop time to end the shell before the test looks for it.
    settle();
    EXPECT_FALSE(processGroupGone(shell));
    bench->rerunActive();
    ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<runner::PreviewShowing>(previewState(app)); }));
    EXPECT_EQ(bench->previewRunTarget(), app.id());
    EXPECT_FALSE(processGroupGone(shell));

    // Saves reach the running tool as signals: code a reload, an asset a restart.
    workspace.write("lib/main.dart", "void main() { run(); }");
    // Compares the whole log, so a second reload for one save would fail as well. Waiting here
    // before the next save also keeps the two signals apart and in order.
    ASSERT_TRUE(pumpUntil([&] { return signalLog() == "USR1\n"; })) << signalLog().toStdString();
    workspace.write("web/index.html", "<html>2</html>");
    ASSERT_TRUE(pumpUntil([&] { return signalLog() == "USR1\nUSR2\n"; })) << signalLog().toStdString();
}

TEST_F(WorkbenchRunTest, SavesDoNotReachThePreviewWhenReflectOnSaveIsOff)
{
    flutterApp();
    flutterOnPath();
    silentDart();
    // Opens the bench directly instead of through openTrusted, because the preference has to be in
    // the store the bench is opened with.
    open([](VarnelWorkbenchStateInputs& in) {
        auto stored = std::make_shared<core::testing::InMemoryPreferencesStore>();
        stored->values.insert(settings_app::PreviewSettingsStore::reflectTimingKey, QStringLiteral("manual"));
        in.preferences = stored;
    });
    opened();
    ASSERT_TRUE(pumpUntil([this] { return bench->terminals() != nullptr; }));
    const RunTarget app = bench->runTargets().first();
    bench->runPrimary();
    ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<runner::PreviewShowing>(previewState(app)); }));
    workspace.write("lib/main.dart", "void main() { run(); }");
    // The condition is never true, so this waits the full 800 ms, giving a reload time to arrive
    // if one were sent.
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(800));
    EXPECT_FALSE(workspace.exists("signals.log"));
}

TEST_F(WorkbenchRunTest, AProfileErrorIsShownAndNothingStarts)
{
    workspace.write("tool/pubspec.yaml", "name: tool\n");
    workspace.write("tool/bin/main.dart", "void main() {}");
    silentDart();
    open([](VarnelWorkbenchStateInputs& in) {
        // The profile carries a usable shell as well as an error, so it is the error alone that
        // has to stop the run.
        in.loadTerminalProfile = [](settings_app::TerminalShellCatalog, std::shared_ptr<core::ProcessLauncher>) -> QCoro::Task<settings_app::TerminalShellProfile> {
            settings_app::TerminalShellProfile profile;
            profile.shell = toolchain::PosixLoginShell(QStringLiteral("/bin/bash"));
            profile.error = settings_app::TerminalShellProfile::errorText;
            co_return profile;
        };
    });
    opened();
    ASSERT_TRUE(pumpUntil([this] { return bench->terminals() != nullptr; }));
    bench->runPrimary();
    ASSERT_TRUE(pumpUntil([this] { return !bench->runStatusText().isEmpty(); }));
    EXPECT_EQ(bench->runStatusText(), settings_app::TerminalShellProfile::errorText);
    EXPECT_TRUE(bench->terminals()->entries().isEmpty());
}

// Follows a server and its front end through one run, then ends the front end and starts it alone.
// The second start must reuse the same tab, keep the stack as owner and pass the same arguments.
TEST_F(WorkbenchRunTest, AServerpodStackShowsItsFrontEndDockedBeforeTheStackStartsAndOpensIt)
{
    serverpodStack(serverpodStandIn, QStringLiteral("shop_flutter"));
    flutterApp(QStringLiteral("shop_flutter"));
    flutterOnPath();
    openTrusted(core::WorkspaceTrust::untrusted);
    ASSERT_EQ(bench->runTargets().size(), 2);
    const RunTarget stack = bench->runTargets().at(0);
    const RunTarget front = bench->runTargets().at(1);
    ASSERT_EQ(stack.kind, RunTargetKind::serverpodStack);
    ASSERT_EQ(front.kind, RunTargetKind::flutterApp);
    bench->hidePreview();

    // What the workbench showed when the stack's tab appeared.
    QObject watching;
    // Filled at the first change in which the stack's tab exists and not touched afterwards, so it
    // holds the state at that moment. Checking after the wait could not tell whether docking came
    // before or after the start.
    std::optional<bool> dockedOnFrontEnd;
    QObject::connect(bench->terminals(), &TerminalSessionManager::changed, &watching, [&] {
        if (!dockedOnFrontEnd && entryFor(stack.id()))
            dockedOnFrontEnd = bench->effectivePreviewPlacement() == PreviewPlacement::dock && bench->previewRunTarget() == front.id();
    });
    bench->runTargetById(stack.id());
    ASSERT_TRUE(pumpUntil([&] { return dockedOnFrontEnd.has_value(); }));
    EXPECT_TRUE(*dockedOnFrontEnd) << "the stack started before its front end was the docked preview";

    ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<runner::PreviewShowing>(previewState(front)); }))
            << runner::toString(previewState(front)).toStdString() << " " << bench->runStatusText().toStdString();
    const auto server = entryFor(stack.id());
    const auto preview = entryFor(front.previewRunId());
    ASSERT_TRUE(server && preview);
    EXPECT_EQ(preview->ownerId, server->id) << "the front end belongs to the stack's run";
    EXPECT_TRUE(bench->runStatusText().isEmpty());

    // Run by itself while its stack runs (it ended on its own: stopping it would stop its stack), the
    // front end opens again as the stack's, with its arguments.
    ASSERT_TRUE(preview->pid.has_value());
    ::kill(-pid_t(*preview->pid), SIGTERM);
    // The signal went to the process group, as the negative pid asks, so the script's children end
    // with it.
    ASSERT_TRUE(pumpUntil([&] { return !preview->isRunning(); }));
    // The server has to survive the end of its front end, otherwise the next run would not be
    // joining a running stack.
    ASSERT_TRUE(server->isRunning());
    bench->runTargetById(front.id());
    // The front end's tab starts again, as the stack's.
    ASSERT_TRUE(pumpUntil([&] { return workspace.read("shop_flutter/arguments.log").count('\n') == 2 && preview->isRunning(); }))
            << runner::toString(previewState(front)).toStdString() << " " << bench->runStatusText().toStdString();
    ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<runner::PreviewShowing>(previewState(front)); }));
    // The first and the last tab with this id are the same one, so the restart reused it.
    EXPECT_EQ(lastEntryFor(front.previewRunId()), preview);
    EXPECT_EQ(preview->ownerId, server->id);
    // The script appends one line per launch. Trimming removes the final newline, which would
    // otherwise give a third, empty element.
    const QList<QByteArray> runs = workspace.read("shop_flutter/arguments.log").trimmed().split('\n');
    ASSERT_EQ(runs.size(), 2);
    for (const QByteArray& arguments : runs)
        EXPECT_TRUE(arguments.contains("lib/main.dart --dart-define=API=http://localhost:8080")) << arguments.toStdString();
    EXPECT_TRUE(bench->runStatusText().isEmpty());
}

// The server script exits with status 3 before reporting ready, and that number has to reach the
// status text as "(코드 3)".
TEST_F(WorkbenchRunTest, ARunThatFailsToStartSaysWhy)
{
    serverpodStack(failingServerpodStandIn);
    openTrusted(core::WorkspaceTrust::untrusted);
    ASSERT_EQ(bench->runTargets().size(), 1);
    bench->runPrimary();
    ASSERT_TRUE(pumpUntil([this] { return !bench->runStatusText().isEmpty(); }));
    EXPECT_EQ(bench->runStatusText().toStdString(), "실행할 수 없습니다: 서버가 준비되기 전에 종료되었습니다 (코드 3)");
}

TEST_F(WorkbenchRunTest, APreviewThatFailsToStartSaysWhy)
{
    // A Flutter app for the desktop only has no web build to preview.
    workspace.write("pubspec.yaml", flutterPubspec);
    workspace.write("lib/main.dart", "void main() {}");
    // The macos folder takes the place of web: the app is still detected as a target, but its
    // preview has nothing to serve.
    QDir().mkpath(workspace.path("macos"));
    flutterOnPath();
    openTrusted(core::WorkspaceTrust::untrusted);
    ASSERT_EQ(bench->runTargets().size(), 1);
    bench->runPrimary();
    ASSERT_TRUE(pumpUntil([this] { return !bench->runStatusText().isEmpty(); }));
    EXPECT_EQ(bench->runStatusText(), QStringLiteral("프리뷰를 실행할 수 없습니다: 이 Flutter 앱에 web 실행 대상이 없습니다"));
}

TEST_F(WorkbenchRunTest, AFailureArrivingAfterTheWorkbenchClosedIsDropped)
{
    serverpodStack(slowServerpodStandIn);
    openTrusted(core::WorkspaceTrust::untrusted);
    const RunTarget stack = bench->runTargets().first();
    bench->runPrimary();
    // Waits for a pid, so that closing really has a running server to end.
    ASSERT_TRUE(pumpUntil([&] {
        const auto entry = entryFor(stack.id());
        return entry && entry->pid.has_value();
    }));
    // Closing ends the server before it was ready, which fails the start.
    bench->tearDown();
    // Lets the failed start come back to the closed bench, which must not turn it into a status
    // text.
    settle();
    EXPECT_TRUE(bench->runStatusText().isEmpty()) << bench->runStatusText().toStdString();
}

TEST_F(WorkbenchRunTest, FailureReasonsNameTheError)
{
    // The generic parameter keeps the error's own type, so the exception pointer holds a
    // StateError or a runtime_error and not a sliced base.
    const auto reason = [](auto error) { return VarnelWorkbenchState::_reasonOf(std::make_exception_ptr(error)); };
    EXPECT_EQ(reason(StateError(QStringLiteral("끝남"))), QStringLiteral("끝남"));
    // For a foreign exception only a non-empty reason is required, not a particular wording.
    EXPECT_FALSE(reason(std::runtime_error("boom")).isEmpty());
}

TEST_F(WorkbenchRunTest, TheAutomaticStartRunsOnceInATrustedFolderOnly)
{
    flutterApp();
    flutterOnPath();
    openTrusted(core::WorkspaceTrust::trusted);
    const RunTarget app = bench->runTargets().first();
    bench->hidePreview();
    bench->afterFrame();
    EXPECT_TRUE(bench->chatPreviewStarted());
    EXPECT_EQ(bench->effectivePreviewPlacement(), PreviewPlacement::dock);
    // Another frame while it starts starts nothing more.
    bench->afterFrame();
    ASSERT_TRUE(pumpUntil([&] { return std::holds_alternative<runner::PreviewShowing>(previewState(app)); }));
    // Two frames have passed by now, yet there is one tab, so the second frame did not start
    // another run.
    EXPECT_EQ(bench->terminals()->entries().size(), 1);

    runTask(bench->_stopPreview(app));
    ASSERT_TRUE(pumpUntil([&] { return !entryFor(app.previewRunId())->isRunning(); }));
    // A frame after a stop must not bring the preview back: the automatic start is used up, even
    // in a trusted folder.
    bench->afterFrame();
    settle();
    EXPECT_FALSE(entryFor(app.previewRunId())->isRunning()) << "started again after it was stopped";
}

// With no decision stored, the first frame starts nothing but still uses up the automatic start.
// Recording trust before the second frame therefore changes nothing, and the terminals stay empty.
TEST_F(WorkbenchRunTest, AnUntrustedFolderStartsNothingEvenOnceTrustedLater)
{
    flutterApp();
    flutterOnPath();
    openTrusted(std::nullopt);
    bench->afterFrame();
    EXPECT_TRUE(bench->chatPreviewStarted());
    runTask(trustStore.record(trustStore.resolver().locate(workspace.root()).key, core::WorkspaceTrust::trusted, settings_app::TrustReason::settings));
    bench->afterFrame();
    settle();
    EXPECT_TRUE(bench->terminals()->entries().isEmpty());
}

} // namespace
} // namespace varnel::app::workbench_testing
