// The terminal tab's model of a session manager: the session tabs and their dots, the bar's buttons
// under their conditions, the first four run targets, the failure texts, and the actions it sends
// to the manager and the workbench. Children are scripted pseudo-terminals the test ends.

#include "terminal_app/bottom_pane/varnel_terminal_body_controller.h"
#include "terminal_app/tests/session/manager_fixture.h"

namespace varnel::terminal_app {
namespace {

using testing::ManagerTest;
using testing::ScriptedLauncher;
using varnel::testing::runTask;

// The number goes into both name and directory, so bodyTarget(4) is named app4 and lies in
// /w/app4. Tests can build an equal target again and compare by value.
RunTarget bodyTarget(int number)
{
    RunTarget target;
    target.name = QStringLiteral("app%1").arg(number);
    target.kind = RunTargetKind::dartApp;
    target.directory = QStringLiteral("/w/app%1").arg(number);
    target.command = QStringLiteral("dart run");
    return target;
}

// An index past the end yields an invalid QVariant and from that an empty map. Its fields then
// read as false or an empty string, so check the number of sessions before trusting a negative
// result.
QVariantMap sessionAt(const VarnelTerminalBodyController& body, int index)
{
    return body.sessions().value(index).toMap();
}

// Gives each test a manager over a scripted launcher. Controllers are locals of the test bodies,
// so they are destroyed before TearDown disposes of the manager they were given.
class TerminalBodyTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        manager = std::make_unique<TerminalSessionManager>(options(launcher));
    }
    void TearDown() override
    {
        manager->dispose();
        ManagerTest::TearDown();
    }
    std::shared_ptr<ScriptedLauncher> launcher = std::make_shared<ScriptedLauncher>();
    std::unique_ptr<TerminalSessionManager> manager;
};

// Run targets alone produce no buttons while there is no manager. Opening a terminal depends on
// either source: with no manager, the onNewTerminal callback is enough to enable it, and
// newTerminal then goes to that callback.
TEST(VarnelTerminalBodyController, WithoutAManagerShowsNothingAndCannotOpenATerminal)
{
    VarnelTerminalBodyController body;
    body.setRunTargets({bodyTarget(1)});
    EXPECT_FALSE(body.hasManager());
    EXPECT_FALSE(body.canOpenTerminal());
    EXPECT_TRUE(body.sessions().isEmpty());
    EXPECT_TRUE(body.runButtons().isEmpty());
    EXPECT_EQ(body.activeStatus(), QString());
    int opened = 0;
    body.setActions({.onNewTerminal = [&] { ++opened; }});
    EXPECT_TRUE(body.canOpenTerminal());
    body.newTerminal();
    EXPECT_EQ(opened, 1);
}

// Targets are set before the manager here, so the controller has to keep them until one arrives.
TEST_F(TerminalBodyTest, FiveRunTargetsGiveFourButtonsThatRunTheirTarget)
{
    VarnelTerminalBodyController body;
    QList<RunTarget> ran;
    body.setActions({.onRun = [&](const RunTarget& target) { ran.append(target); }});
    body.setRunTargets({bodyTarget(1), bodyTarget(2), bodyTarget(3), bodyTarget(4), bodyTarget(5)});
    body.setManager(manager.get());
    ASSERT_EQ(body.runButtons().size(), 4);
    // Button index 3 is the fourth target. Its key is a fixed prefix followed by kind and
    // directory, which gives dartApp:/w/app4.
    EXPECT_EQ(body.runButtons()[3].toMap()[QStringLiteral("key")].toString(), QStringLiteral("varnel.terminal.run.dartApp:/w/app4"));
    EXPECT_EQ(body.runButtons()[0].toMap()[QStringLiteral("label")].toString(), QStringLiteral("▶ Dart: app1"));
    EXPECT_TRUE(body.sessions().isEmpty());
    EXPECT_FALSE(body.showsKill());
    EXPECT_FALSE(body.showsRerun());
    body.run(3);
    // Index 4 names the fifth target, which has no button. The call must be ignored instead of
    // reaching into the full target list, so ran keeps the single entry from run(3).
    body.run(4);
    ASSERT_EQ(ran.size(), 1);
    EXPECT_EQ(ran[0], bodyTarget(4));
}

TEST_F(TerminalBodyTest, ShellTabsCarryTheirDotAndTheKillButtonWhileTheShellRuns)
{
    VarnelTerminalBodyController body;
    body.setManager(manager.get());
    int changes = 0;
    QObject::connect(&body, &VarnelTerminalBodyController::changed, [&] { ++changes; });
    auto first = runTask(manager->openShell());
    auto second = runTask(manager->openShell());
    // A lower bound, because one opening may notify more than once.
    EXPECT_GE(changes, 2);
    ASSERT_EQ(body.sessions().size(), 2);
    EXPECT_EQ(sessionAt(body, 0)[QStringLiteral("label")].toString(), QStringLiteral("셸 1"));
    // Opening a shell makes it the active tab, so the second one has taken over from the first.
    EXPECT_FALSE(sessionAt(body, 0)[QStringLiteral("active")].toBool());
    EXPECT_TRUE(sessionAt(body, 1)[QStringLiteral("active")].toBool());
    EXPECT_EQ(sessionAt(body, 1)[QStringLiteral("statusText")].toString(), QStringLiteral("실행 중"));
    EXPECT_EQ(body.activeStatus(), QStringLiteral("attached"));
    EXPECT_TRUE(body.showsKill());
    EXPECT_FALSE(body.showsRerun());

    // kill() takes no id and acts on the active session, so the first shell must be activated
    // beforehand. Handles are stored in launch order, which makes handles[0] the one that receives
    // the termination.
    body.activate(first->id);
    EXPECT_TRUE(sessionAt(body, 0)[QStringLiteral("active")].toBool());
    body.kill();
    ASSERT_TRUE(waitFor([&] { return !first->isRunning(); }));
    EXPECT_EQ(launcher->handles[0]->terminations.size(), 1);
    EXPECT_EQ(sessionAt(body, 0)[QStringLiteral("status")].toString(), QStringLiteral("exited"));
    EXPECT_EQ(sessionAt(body, 0)[QStringLiteral("statusText")].toString(), QStringLiteral("종료됨"));
    EXPECT_EQ(sessionAt(body, 0)[QStringLiteral("label")].toString(), QStringLiteral("셸 1 (종료 -15)"));
    EXPECT_FALSE(body.showsKill());

    // The second shell is still running when it is closed and its tab goes away, while the first
    // tab stays although its shell has exited.
    body.closeSession(second->id);
    ASSERT_TRUE(waitFor([&] { return body.sessions().size() == 1; }));
}

// Stop needs a running process, whereas rerun depends on the session belonging to a run target and
// so outlives the exit.
TEST_F(TerminalBodyTest, AFinishedRunKeepsRerunAndLosesStop)
{
    VarnelTerminalBodyController body;
    int reruns = 0;
    int stops = 0;
    body.setActions({.onStopRun = [&] { ++stops; }, .onRerun = [&] { ++reruns; }});
    body.setManager(manager.get());
    // The run target id, the fifth argument, is what makes this a run session. Without it the same
    // call gives an ordinary command tab.
    auto run = runTask(manager->openCommand(QStringLiteral("dart run"), QStringLiteral("Dart: app"), false, {},
                                            QStringLiteral("dartApp:/w/app"), workspace.root()));
    EXPECT_TRUE(body.showsRerun());
    EXPECT_TRUE(body.showsStop());
    EXPECT_FALSE(body.showsKill()) << "a run session is no shell";
    body.rerun();
    body.stopRun();
    EXPECT_EQ(reruns, 1);
    EXPECT_EQ(stops, 1);

    launcher->handles[0]->exit.complete(0);
    ASSERT_TRUE(waitFor([&] { return !run->isRunning(); }));
    EXPECT_TRUE(body.showsRerun());
    EXPECT_FALSE(body.showsStop());
}

// A step that returns a text before the launch fails the session with that text as its message.
// The title depends on whether the session has a run target id.
TEST_F(TerminalBodyTest, FailedTabsAreTitledByTheirKind)
{
    VarnelTerminalBodyController body;
    body.setManager(manager.get());
    runTask(manager->openCommand(QStringLiteral("dart run"), QStringLiteral("Dart: app"), false,
                                 []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("먼저 저장하세요"); },
                                 QStringLiteral("dartApp:/w/app"), workspace.root()));
    EXPECT_EQ(body.activeStatus(), QStringLiteral("failed"));
    EXPECT_EQ(body.failureTitle(), QStringLiteral("실행할 수 없습니다"));
    EXPECT_EQ(body.failureMessage(), QStringLiteral("먼저 저장하세요"));
    EXPECT_EQ(sessionAt(body, 0)[QStringLiteral("statusText")].toString(), QStringLiteral("실패"));
    EXPECT_EQ(body.viewKey(), QString());
    // A command that runs no target is no run session.
    runTask(manager->openCommand(QStringLiteral("make"), QStringLiteral("make"), false,
                                 []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("먼저 저장하세요"); },
                                 std::nullopt, workspace.root()));
    // The newly failed tab is now the active one, so the title has changed with it.
    EXPECT_EQ(body.failureTitle(), QStringLiteral("터미널을 열 수 없습니다"));

    auto opts = options(launcher);
    opts.shellError = QStringLiteral("셸을 찾을 수 없습니다: /bin/nosh");
    TerminalSessionManager failing(opts);
    body.setManager(&failing);
    runTask(failing.openShell());
    EXPECT_EQ(body.failureTitle(), QStringLiteral("터미널을 열 수 없습니다"));
    EXPECT_EQ(body.failureMessage(), QStringLiteral("셸을 찾을 수 없습니다: /bin/nosh"));
    // The controller was declared before this local manager and outlives it, so it must let go of
    // the manager before that is disposed of and destroyed.
    body.setManager(nullptr);
    failing.dispose();
}

// The key is the session id, a bar and a part that changes with each start. The id stays the same
// across a restart, so it could not by itself tell the view to change.
TEST_F(TerminalBodyTest, ARestartedSessionGetsANewViewKey)
{
    VarnelTerminalBodyController body;
    body.setManager(manager.get());
    auto shell = runTask(manager->openShell());
    const QString before = body.viewKey();
    EXPECT_TRUE(before.startsWith(shell->id + u'|'));
    int keys = 0;
    QObject::connect(&body, &VarnelTerminalBodyController::viewKeyChanged, [&] { ++keys; });
    ASSERT_TRUE(runTask(manager->restart(shell->id)));
    // The key may be empty between the old terminal and the new one. An empty key also differs
    // from the old one, hence the separate check for it.
    ASSERT_TRUE(waitFor([&] { return shell->session() && body.viewKey() != before && !body.viewKey().isEmpty(); }));
    EXPECT_GE(keys, 1);
}

} // namespace
} // namespace varnel::terminal_app
