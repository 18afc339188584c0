#include "terminal_app/session/terminal_session_manager.h"

#include "base/completer.h"
#include "terminal_app/tests/session/manager_fixture.h"
#include "toolchain/testing/stand_in.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace varnel;
using namespace std::chrono_literals;
using runner::FlutterReloadKind;
using runner::PreviewEnded;
using runner::PreviewFailed;
using runner::PreviewIdle;
using runner::PreviewShowing;
using runner::PreviewSourceWatch;
using runner::RunTarget;
using runner::RunTargetKind;
using terminal_app::TerminalSessionManager;
using varnel::testing::runTask;

namespace {

// Prints what the run tool prints when it serves a web app, writes its pid where asked, logs the
// reload signals it gets into its working directory, and reports a reload finished when a file
// named "finish" appears there.
const QByteArray flutterStandIn = R"(
pidfile=""
while [ $# -gt 0 ]; do case "$1" in --pid-file) pidfile="$2"; shift;; esac; shift; done
[ -n "$pidfile" ] && echo $$ > "$pidfile"
trap 'echo USR1 >> signals.log; echo "Performing hot reload..."' USR1
trap 'echo USR2 >> signals.log; echo "Performing hot restart..."' USR2
echo "Launching lib/main.dart on Web Server in debug mode..."
echo "Debug service listening on ws://127.0.0.1:4567/AbCd=/ws"
echo "lib/main.dart is being served at http://127.0.0.1:8123"
echo "lib/main.dart is being served at http://127.0.0.1:8123"
while :; do
  if [ -f finish ]; then rm -f finish; echo "Reloaded 1 of 1 libraries in 12ms."; fi
  sleep 0.05
done
)";

// Replaces file watching with a callback the test calls itself. It holds a pointer to the
// fixture's slot, so the fixture must outlive it. Disposal empties the slot, after which calling
// it would throw std::bad_function_call. There is one slot per fixture: a second watch would
// overwrite the first one's callback, and disposing of either would clear it.
class ManualSourceWatch final : public PreviewSourceWatch {
public:
    explicit ManualSourceWatch(std::function<void(FlutterReloadKind)>* slot) : slot_(slot) {}
    void start() override {}
    void dispose() override { *slot_ = nullptr; }

private:
    std::function<void(FlutterReloadKind)>* slot_;
};

class PreviewRunsTest : public terminal_app::testing::ManagerTest {
protected:
    void SetUp() override
    {
        toolchain::testing::writeStandIn(workspace.path("bin/flutter"), flutterStandIn, "/bin/bash");
        workspace.write("app/web/index.html", "<html></html>");
    }
    TerminalSessionManager::Options previewOptions()
    {
        auto out = realOptions();
        out.environment.set(QStringLiteral("PATH"), workspace.path("bin") + QStringLiteral(":/usr/bin:/bin"));
        out.sourceWatches = [this](const QString&, std::function<void(FlutterReloadKind)> onChange) {
            change = std::move(onChange);
            return std::make_unique<ManualSourceWatch>(&change);
        };
        return out;
    }
    // Repeated calls describe the same app and give the same previewRunId, whatever supportsWeb
    // says. Tests rely on this to look up a state without keeping the target.
    RunTarget app(bool supportsWeb = true) const
    {
        RunTarget target;
        target.name = QStringLiteral("app");
        target.kind = RunTargetKind::flutterApp;
        target.directory = workspace.path("app");
        target.supportsWeb = supportsWeb;
        return target;
    }
    RunTarget serverStack(const QString& command) const
    {
        RunTarget target;
        target.name = QStringLiteral("backend");
        target.kind = RunTargetKind::serverpodStack;
        target.directory = workspace.path("server");
        target.command = command;
        return target;
    }
    // The log does not exist until the first signal arrives, so a missing file reads as no
    // signals.
    QByteArray signalsSent() const { return workspace.exists("app/signals.log") ? workspace.read("app/signals.log") : QByteArray(); }

    // Empty until the manager creates a source watch, and empty again once that watch is disposed
    // of.
    std::function<void(FlutterReloadKind)> change;
};

} // namespace

// A refused preview leaves no session entry, yet its failure stays readable under the run id. An
// id that was never opened reads as idle, not as failed.
TEST_F(PreviewRunsTest, AppWithoutWebFolderFailsAndUnknownRunsAreIdle)
{
    TerminalSessionManager manager(previewOptions());
    EXPECT_EQ(manager.previewStateFor(QStringLiteral("preview:flutterApp:/nowhere")), runner::PreviewRunState(PreviewIdle{}));
    const auto error = varnel::testing::expectFailure<varnel::StateError>(manager.openPreview(app(false)));
    EXPECT_EQ(error.message(), QStringLiteral("이 Flutter 앱에 web 실행 대상이 없습니다"));
    EXPECT_EQ(manager.previewStateFor(app().previewRunId()),
              runner::PreviewRunState(PreviewFailed{QStringLiteral("이 Flutter 앱에 web 실행 대상이 없습니다")}));
    EXPECT_TRUE(manager.entries().isEmpty());
}

// While a reload is under way, further changes are merged into one pending kind, which is sent
// once the tool reports that it has finished.
TEST_F(PreviewRunsTest, ShowsTheServedAddressAndHoldsReloadsBackWhileOneIsUnderWay)
{
    TerminalSessionManager manager(previewOptions());
    const QString run = app().previewRunId();
    auto entry = runTask(manager.openPreview(app()));
    EXPECT_EQ(entry->title, QStringLiteral("프리뷰: app"));
    EXPECT_EQ(entry->runTargetId, run);
    ASSERT_TRUE(waitFor([&] { return std::holds_alternative<PreviewShowing>(manager.previewStateFor(run)); }))
        << (entry->session() ? entry->session()->terminal().text().toStdString() : std::string("no session"));
    // Waited for separately, so the test does not rely on both addresses arriving in one update.
    ASSERT_TRUE(waitFor([&] { return std::get<PreviewShowing>(manager.previewStateFor(run)).vmServiceUri.has_value(); }));
    const auto showing = std::get<PreviewShowing>(manager.previewStateFor(run));
    EXPECT_EQ(showing.url, QUrl(QStringLiteral("http://127.0.0.1:8123")));
    // The printed form replaces the AbCd= segment of the service address with ***.
    EXPECT_EQ(showing.toString(), QStringLiteral("PreviewShowing(http://127.0.0.1:8123, vmService: ws://127.0.0.1:4567/***/ws)"));
    EXPECT_TRUE(showing.watchesSaves);
    EXPECT_EQ(showing.reloadGeneration, 0);
    // Opening a target that is already running returns its entry instead of starting a second
    // process.
    EXPECT_EQ(runTask(manager.openPreview(app())), entry);
    EXPECT_EQ(manager.entries().size(), 1);

    // The reload is sent to the pid in this file, so it must be written first. The script sets its
    // traps before it prints the address, so by now USR1 is caught; untrapped, it would end the
    // script.
    ASSERT_TRUE(waitFor([&] { return QFile(entry->reload->pidFile()).size() > 0; }));
    ASSERT_TRUE(change);
    change(FlutterReloadKind::reload);
    ASSERT_TRUE(waitFor([&] { return signalsSent() == "USR1\n"; }));
    // Makes sure the manager counts the reload as under way, so the changes below fall inside it.
    ASSERT_TRUE(waitFor([&] { return entry->reloadStartedAt.has_value(); }));

    time.advance(5s);
    // Reload, restart, reload leaves restart pending: the stronger kind replaces the weaker, and a
    // later reload does not lower it again.
    change(FlutterReloadKind::reload);
    change(FlutterReloadKind::restart);
    change(FlutterReloadKind::reload);
    // The condition is never true, so this is a plain pause of 300 ms in which a signal sent too
    // early would reach the log.
    waitFor([] { return false; }, 300ms);
    EXPECT_EQ(signalsSent(), QByteArray("USR1\n"));
    EXPECT_EQ(entry->pendingReload, FlutterReloadKind::restart);

    // The script answers this file with its "Reloaded" line. That ends the first reload and
    // releases the pending restart, which is logged as USR2.
    workspace.write("app/finish", "");
    ASSERT_TRUE(waitFor([&] { return signalsSent() == "USR1\nUSR2\n"; })) << signalsSent().toStdString();
    // A second pause shows that the three held changes led to one signal, not three.
    waitFor([] { return false; }, 300ms);
    EXPECT_EQ(signalsSent(), QByteArray("USR1\nUSR2\n"));

    runTask(manager.close(entry->id), 10s);
    EXPECT_EQ(manager.previewStateFor(run), runner::PreviewRunState(PreviewEnded{std::nullopt}));
    QFile::remove(entry->reload->pidFile());
}

// A stack's frontends start as previews of their own, tied to the server's entry by ownerId, and
// closing the server ends them too.
TEST_F(PreviewRunsTest, FullStackServerStartsAndEndsItsCompanionPreviews)
{
    // The ready line comes after 0.2 s, so the run has to wait for it. With exec, sleep takes the
    // shell's place and no child is left behind when the process is ended.
    const QString server = toolchain::testing::writeStandIn(workspace.path("server/run.sh"),
        "echo 'Starting server...'\nsleep 0.2\necho ' ✓ Server running.'\nexec sleep 30\n", "/bin/bash");
    TerminalSessionManager manager(previewOptions());
    RunTarget stack = serverStack(server);
    // The frontend is given by directory. It matches the app target that is also in the list
    // passed to runTarget.
    stack.frontends = {{workspace.path("app"), {}, true}};
    const RunTarget front = app();

    auto entry = runTask(manager.runTarget(stack, {stack, front}), 20s);
    EXPECT_EQ(entry->title, QStringLiteral("풀스택: backend"));
    auto companion = manager.runningFor(front.previewRunId());
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->ownerId, entry->id);
    EXPECT_EQ(manager.ownerEntryFor(companion->id), entry);

    runTask(manager.close(entry->id), 20s);
    ASSERT_TRUE(waitFor([&] { return !companion->isRunning(); }));
    const auto state = manager.previewStateFor(front.previewRunId());
    ASSERT_TRUE(std::holds_alternative<PreviewEnded>(state));
    // The companion was ended through its owner, and its state keeps an exit, unlike a preview
    // closed directly, which ends with none.
    EXPECT_TRUE(std::get<PreviewEnded>(state).exit.has_value());
    manager.dispose();
}

TEST_F(PreviewRunsTest, ServerThatNeverGetsReadyFailsAfterTheTimeOut)
{
    const QString server = toolchain::testing::writeStandIn(workspace.path("server/run.sh"), "echo 'Starting server...'\nexec sleep 30\n", "/bin/bash");
    TerminalSessionManager manager(previewOptions());
    RunTarget stack = serverStack(server);
    bool failed = false;
    QString failure;
    // The lambda object is gone once this statement ends, while the coroutine is still suspended.
    // Everything it needs is therefore passed as a parameter, which lives in the coroutine frame,
    // and the references point to locals of the test.
    auto running = [](TerminalSessionManager& m, RunTarget t, bool& failed, QString& failure) -> QCoro::Task<void> {
        try {
            const QList<RunTarget> all{t};
            auto run = m.runTarget(t, all);
            co_await std::move(run);
        } catch (const varnel::VarnelError& e) {
            failure = e.text();
        }
        // Set whether or not an error was thrown, so it marks the end of the run; the failure text
        // is what proves the time-out.
        failed = true;
    }(manager, stack, failed, failure);
    // The fake clock must not move before the server has its session, or the time could pass
    // before the wait for readiness begins.
    ASSERT_TRUE(waitFor([&] { return !manager.entries().isEmpty() && manager.entries()[0]->session(); }));
    auto entry = manager.entries()[0];
    // The limit is 120 s of fake time. After 119 s the run must still be waiting, and the one
    // second added below reaches the limit exactly.
    time.advance(119s);
    EXPECT_FALSE(waitFor([&] { return failed; }, 200ms));
    time.advance(1s);
    ASSERT_TRUE(waitFor([&] { return failed; }, 15s));
    EXPECT_EQ(failure, QStringLiteral("서버가 120초 안에 준비되지 않았습니다"));
    EXPECT_FALSE(entry->isRunning());
    // The same reason is also written as the last text of the server's terminal, where the user is
    // looking.
    EXPECT_TRUE(entry->session()->terminal().text().endsWith(QStringLiteral("실행 준비 실패: 서버가 120초 안에 준비되지 않았습니다")))
        << entry->session()->terminal().text().toStdString();
    manager.dispose();
}

// The preview is held inside its launch step by an open completer, so there is no process or entry
// yet that terminateAll could end. It has to cancel the opening itself.
TEST_F(PreviewRunsTest, TerminateAllCancelsAPreviewStillReservingItsPorts)
{
    auto opts = previewOptions();
    varnel::Completer<> reserved;
    opts.jasprLaunch = [reserved](RunTarget target) -> QCoro::Task<runner::PreviewLaunch> {
        co_await reserved.future();
        co_return target.previewLaunchFor();
    };
    TerminalSessionManager manager(opts);
    RunTarget site = app();
    site.kind = RunTargetKind::jasprWeb;
    auto opening = manager.openPreview(site);
    auto closing = manager.terminateAll();
    // Completed after terminateAll has begun, so the launch step resumes into a cancelled opening
    // and must not go on to start a process.
    reserved.complete();
    runTask(std::move(closing));
    const auto error = varnel::testing::expectFailure<varnel::StateError>(std::move(opening));
    EXPECT_EQ(error.message(), QStringLiteral("프런트 실행이 취소되었습니다"));
    // The stored state carries the error's full text with its "Bad state: " prefix, while
    // message() above returns the bare sentence.
    EXPECT_EQ(manager.previewStateFor(site.previewRunId()),
              runner::PreviewRunState(PreviewFailed{QStringLiteral("Bad state: 프런트 실행이 취소되었습니다")}));
    EXPECT_TRUE(manager.entries().isEmpty());
}

TEST_F(PreviewRunsTest, ARestartSentThroughTheChannelComesBackAsTheLastReload)
{
    // Replaces the fixture's flutter script. This trap prints the start and the finish of a
    // restart together, so no finish file is needed.
    toolchain::testing::writeStandIn(workspace.path("bin/flutter"), R"(
pidfile=""
while [ $# -gt 0 ]; do case "$1" in --pid-file) pidfile="$2"; shift;; esac; shift; done
echo $$ > "$pidfile"
trap 'echo USR2 >> signals.log; echo "Performing hot restart..."; echo "Restarted application in 1,204ms."' USR2
echo "Debug service listening on ws://127.0.0.1:4567/AbCd=/ws"
echo "lib/main.dart is being served at http://127.0.0.1:8123"
while :; do sleep 0.05; done
)", "/bin/bash");
    TerminalSessionManager manager(previewOptions());
    const QString run = app().previewRunId();
    auto entry = runTask(manager.openPreview(app()));
    ASSERT_TRUE(waitFor([&] {
        const runner::PreviewRunState state = manager.previewStateFor(run);
        const auto* showing = std::get_if<PreviewShowing>(&state);
        return showing && showing->vmServiceUri;
    }));
    ASSERT_TRUE(waitFor([&] { return QFile(entry->reload->pidFile()).size() > 0; }));

    // A pid of a process outside the run's session is never signalled.
    const QByteArray toolPid = workspace.read(QDir(workspace.root()).relativeFilePath(entry->reload->pidFile()));
    QFile pidFile(entry->reload->pidFile());
    ASSERT_TRUE(pidFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The test's own pid belongs to a live process outside the session. Had send() signalled it,
    // an untrapped USR2 would have ended the test program.
    pidFile.write(QByteArray::number(qint64(QCoreApplication::applicationPid())) + "\n");
    pidFile.close();
    EXPECT_FALSE(entry->reload->send(FlutterReloadKind::restart));
    ASSERT_TRUE(pidFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    pidFile.write(toolPid);
    pidFile.close();

    EXPECT_TRUE(entry->reload->send(FlutterReloadKind::restart));
    // lastReload may first hold an event other than success, so its kind is checked as well as its
    // presence.
    ASSERT_TRUE(waitFor([&] { return std::get<PreviewShowing>(manager.previewStateFor(run)).lastReload.has_value()
                                    && std::holds_alternative<runner::FlutterReloadSucceeded>(
                                        *std::get<PreviewShowing>(manager.previewStateFor(run)).lastReload); }));
    // The duration is printed as 1,204ms, and the separator must be dropped in parsing to give
    // 1204 ms.
    EXPECT_EQ(*std::get<PreviewShowing>(manager.previewStateFor(run)).lastReload,
              runner::FlutterReloadEvent(runner::FlutterReloadSucceeded{FlutterReloadKind::restart, 1204ms}));
    EXPECT_EQ(signalsSent(), QByteArray("USR2\n"));
    runTask(manager.close(entry->id), 10s);
    QFile::remove(entry->reload->pidFile());
}

// This kind of preview has no reload channel and does not watch saves. Its page is refreshed by
// raising reloadGeneration when the tool reports a new style sheet.
TEST_F(PreviewRunsTest, AJasprPreviewShowsItsPageAndRaisesTheGenerationOnEachStyleRefresh)
{
    toolchain::testing::writeStandIn(workspace.path("bin/dart"), R"(
echo "[SERVER] Serving at http://localhost:8124"
echo "Debug service listening on ws://127.0.0.1:4568/x=/ws"
while [ ! -f refresh ]; do sleep 0.05; done
echo "[BUILDER] Generated main.css"
exec sleep 30
)", "/bin/bash");
    auto opts = previewOptions();
    opts.jasprLaunch = [](RunTarget target) -> QCoro::Task<runner::PreviewLaunch> { co_return target.previewLaunchFor(); };
    TerminalSessionManager manager(opts);
    RunTarget site = app();
    site.kind = RunTargetKind::jasprWeb;
    const QString run = site.previewRunId();
    auto entry = runTask(manager.openPreview(site));
    EXPECT_EQ(entry->reload, nullptr);
    ASSERT_TRUE(waitFor([&] { return std::holds_alternative<PreviewShowing>(manager.previewStateFor(run)); }));
    auto showing = std::get<PreviewShowing>(manager.previewStateFor(run));
    EXPECT_EQ(showing.url, QUrl(QStringLiteral("http://localhost:8124")));
    EXPECT_EQ(showing.reloadGeneration, 0);
    EXPECT_FALSE(showing.watchesSaves);
    // Lets the script leave its loop and print the "Generated main.css" line, which takes the
    // generation from 0 to 1.
    workspace.write("app/refresh", "");
    ASSERT_TRUE(waitFor([&] { return std::get<PreviewShowing>(manager.previewStateFor(run)).reloadGeneration == 1; }));
    // The script did print a debug service address, but the state of this kind of preview does not
    // take it up.
    EXPECT_FALSE(std::get<PreviewShowing>(manager.previewStateFor(run)).vmServiceUri.has_value());
    runTask(manager.close(entry->id), 10s);
}
