/*
 * Drives the terminal session manager through opening, closing, restarting and terminating tabs,
 * then checks the entries, labels and launch requests that come out. Some tests run a real shell,
 * while the others use a scripted launcher that records its requests and hands out handles the
 * test can make exit. A preflight blocked on a Completer holds a tab in its starting state, so a
 * test can act on the half-open tab and complete the gate afterwards. Tasks begin running when the
 * manager method is called, and runTask waits for their result.
 */
#include "terminal_app/session/terminal_session_manager.h"

#include "base/completer.h"
#include "terminal_app/tests/session/manager_fixture.h"

using namespace varnel;
using namespace std::chrono_literals;
using runner::RunTarget;
using runner::RunTargetKind;
using terminal_app::TerminalSessionFailed;
using terminal_app::TerminalSessionManager;
using terminal_app::testing::ManagerTest;
using terminal_app::testing::ScriptedLauncher;
using varnel::testing::runTask;

namespace {

// Any status other than failed yields a placeholder, so a wrong status shows up as a readable
// string mismatch instead of a bad variant access.
QString failureOf(const TerminalSessionManager::EntryPtr& entry)
{
    const auto* failed = std::get_if<TerminalSessionFailed>(&entry->status);
    return failed ? failed->message : QStringLiteral("<not failed>");
}

// Returns a preflight that stays suspended until the caller completes its own copy of the gate,
// then answers nullopt, which lets the tab start. The captured gate lives in the closure and not
// in the coroutine frame, so the callable has to outlive the task it returned.
terminal_app::TerminalPreflight blockedUntil(varnel::Completer<> gate)
{
    return [gate]() -> QCoro::Task<std::optional<QString>> {
        co_await gate.future();
        co_return std::nullopt;
    };
}

RunTarget dartApp(const QString& directory)
{
    RunTarget target;
    target.name = QStringLiteral("app");
    target.kind = RunTargetKind::dartApp;
    target.directory = directory;
    // The run target test expects this text behind "-i -c exec", so changing it here means
    // changing the arguments expected there.
    target.command = QStringLiteral("sleep 30");
    return target;
}

} // namespace

TEST_F(ManagerTest, NumbersTabsAndShellsWithoutReuse)
{
    auto manager = realManager();
    auto first = runTask(manager->openShell());
    auto second = runTask(manager->openShell());
    // Ids count from 0 and titles from 1, so the first shell is terminal-0 with number 1.
    EXPECT_EQ(first->id, QStringLiteral("terminal-0"));
    EXPECT_EQ(first->title, QStringLiteral("셸 1"));
    EXPECT_EQ(second->title, QStringLiteral("셸 2"));
    // Closing the first tab leaves one entry, yet the next shell still gets terminal-2 and number
    // 3. Numbers taken from the entry count would collide with the second tab.
    runTask(manager->close(first->id));
    auto third = runTask(manager->openShell());
    EXPECT_EQ(third->id, QStringLiteral("terminal-2"));
    EXPECT_EQ(third->title, QStringLiteral("셸 3"));
    runTask(manager->terminateAll(), 20s);
    manager->dispose();
}

TEST_F(ManagerTest, LabelFollowsTheChildTitleAndExitCode)
{
    auto manager = realManager();
    auto shell = runTask(manager->openShell());
    ASSERT_NE(shell->session(), nullptr) << failureOf(shell).toStdString();
    int notified = 0;
    QObject::connect(manager.get(), &TerminalSessionManager::changed, [&] { ++notified; });
    // The printf sends the escape sequence that sets a window title. The backslashes are doubled
    // so that the shell's printf, not the C++ compiler, turns them into control bytes, and the
    // final carriage return acts as Enter. The sleep keeps the child alive long enough for the
    // next check to see the label before the exit code is appended.
    shell->session()->backend()->write(QStringLiteral("printf '\\033]2;~/work/app\\007'; sleep 0.2; exit 0\r"));
    ASSERT_TRUE(waitFor([&] { return shell->displayLabel() == QStringLiteral("셸 1 · app"); }));
    ASSERT_TRUE(waitFor([&] { return !shell->isRunning(); }));
    EXPECT_EQ(shell->displayLabel(), QStringLiteral("셸 1 · app (종료 0)"));
    // The title change and the exit account for two notifications. The check is a lower bound
    // because the shell may cause more.
    EXPECT_GE(notified, 2);
    EXPECT_TRUE(manager->runningNames().isEmpty());
    manager->dispose();
}

TEST_F(ManagerTest, ShortensTerminalTitles)
{
    // Paths shrink to their last segment, with a trailing slash ignored, and text up to a colon is
    // dropped, so "vim: a:b" leaves "b". A title of 30 characters becomes 23 plus an ellipsis, 24
    // in all, while one of exactly 24 stays whole. A lone "/" is kept, as shortening it would
    // leave nothing to show.
    struct Case {
        QString title;
        QString expected;
    } cases[] = {
        {QStringLiteral("~/work/app"), QStringLiteral("app")},
        {QStringLiteral("me@host: ~/src/varnel/"), QStringLiteral("varnel")},
        {QStringLiteral("vim: a:b"), QStringLiteral("b")},
        {QString(30, u'x'), QString(23, u'x') + QStringLiteral("…")},
        {QString(24, u'y'), QString(24, u'y')},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminal_app::shortTerminalTitle(c.title), c.expected) << c.title.toStdString();
}

TEST_F(ManagerTest, CommandTabsGetTheTerminalVariablesAndTheRunNotice)
{
    auto manager = realManager();
    // The variables are expanded by the child's shell, so the printed text proves what environment
    // the child really received.
    auto entry = runTask(manager->openCommand(QStringLiteral("echo \"[$TERM/$COLORTERM]\""), QStringLiteral("run"), false, {},
                                              std::nullopt, workspace.root()));
    ASSERT_NE(entry->session(), nullptr) << failureOf(entry).toStdString();
    ASSERT_TRUE(waitFor([&] { return !entry->isRunning(); }));
    const QString text = entry->session()->terminal().text();
    // The notice comes before the child's output and quotes the command unexpanded, followed by
    // its working directory.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n▶ echo \"[$TERM/$COLORTERM]\"  (") + workspace.root() + u')')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[xterm-256color/truecolor]"))) << text.toStdString();
    EXPECT_EQ(entry->displayLabel(), QStringLiteral("run (종료 0)"));
    manager->dispose();
}

TEST_F(ManagerTest, LaunchRequestOfAShellTab)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    auto opts = options(launcher);
    // TERM is set to a value the manager must replace, and LANG to one it must pass through.
    // COLORTERM is not set here and has to be added by the manager.
    opts.environment.set(QStringLiteral("TERM"), QStringLiteral("dumb"));
    opts.environment.set(QStringLiteral("LANG"), QStringLiteral("ko_KR.UTF-8"));
    TerminalSessionManager manager(opts);
    runTask(manager.openShell());
    ASSERT_EQ(launcher->requests.size(), 1);
    // This reference points into the launcher's list, so no further tab may be opened while it is
    // in use.
    const core::PtyLaunchRequest& request = launcher->requests[0];
    EXPECT_EQ(request.request.executable, QStringLiteral("/bin/bash"));
    EXPECT_EQ(request.request.profile, core::SandboxProfile::humanTerminal);
    EXPECT_TRUE(request.request.arguments.isEmpty());
    EXPECT_EQ(request.request.workingDirectory, workspace.root());
    EXPECT_TRUE(request.request.terminal);
    EXPECT_EQ(request.request.environment, (core::EnvironmentMap{{"TERM", "xterm-256color"}, {"LANG", "ko_KR.UTF-8"}, {"COLORTERM", "truecolor"}}));
    EXPECT_EQ(request.rows, 24);
    EXPECT_EQ(request.columns, 80);
    EXPECT_TRUE(request.loginShell);
    manager.dispose();
}

TEST_F(ManagerTest, FailedTabsCarryTheirReason)
{
    {
        auto opts = options(std::make_shared<ScriptedLauncher>());
        // A shell error makes openShell return a failed entry instead of throwing. The tab still
        // takes its number, which the label shows next to the failure mark.
        opts.shellError = QStringLiteral("셸을 찾을 수 없습니다: /bin/nosh");
        TerminalSessionManager manager(opts);
        auto entry = runTask(manager.openShell());
        EXPECT_EQ(failureOf(entry), QStringLiteral("셸을 찾을 수 없습니다: /bin/nosh"));
        EXPECT_EQ(entry->displayLabel(), QStringLiteral("셸 1 (실패)"));
        EXPECT_FALSE(entry->isRunning());
    }
    {
        // A launcher without a pseudo-terminal spawner.
        TerminalSessionManager manager(options(std::make_shared<toolchain::ToolchainProcessLauncher>()));
        EXPECT_EQ(failureOf(runTask(manager.openShell())),
                  QStringLiteral("이 런처에 PTY spawner 가 주입되지 않았다 — 터미널을 열 수 없다 (ED-06 ②)"));
    }
    {
        auto opts = options(terminal::testing::realPtyLauncher());
        // One variable outside the whitelist fails the whole tab instead of being silently
        // dropped. The message names the variable but does not show its value.
        opts.environment.set(QStringLiteral("AWS_SECRET_ACCESS_KEY"), QStringLiteral("x"));
        TerminalSessionManager manager(opts);
        EXPECT_EQ(failureOf(runTask(manager.openShell())),
                  QStringLiteral("환경변수 `AWS_SECRET_ACCESS_KEY` 은 화이트리스트(DD-23a)에 없어 셸에 넘길 수 없습니다"));
    }
    {
        TerminalSessionManager manager(options(std::make_shared<ScriptedLauncher>()));
        // A string returned by the preflight refuses the start and becomes the failure message
        // word for word.
        auto refused = runTask(manager.openCommand(QStringLiteral("true"), QStringLiteral("t"), false,
            []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("먼저 저장하세요"); }, std::nullopt, workspace.root()));
        EXPECT_EQ(failureOf(refused), QStringLiteral("먼저 저장하세요"));
        // A preflight that throws does not refuse the tab, which gets its session all the same.
        // The unreachable co_return makes the lambda a coroutine; without it the exception would
        // leave the call itself instead of arriving through the awaited task.
        auto broken = runTask(manager.openCommand(QStringLiteral("true"), QStringLiteral("t"), false,
            []() -> QCoro::Task<std::optional<QString>> { throw std::runtime_error("check broke"); co_return std::nullopt; },
            std::nullopt, workspace.root()));
        EXPECT_NE(broken->session(), nullptr);
        manager.dispose();
    }
}

TEST_F(ManagerTest, ClosingTheActiveTabActivatesItsNeighbour)
{
    auto opts = options(std::make_shared<ScriptedLauncher>());
    // With this error every shell tab fails at once, so the test exercises only the choice of the
    // active tab, with no process to wait for.
    opts.shellError = QStringLiteral("off");
    TerminalSessionManager manager(opts);
    auto a = runTask(manager.openShell());
    auto b = runTask(manager.openShell());
    auto c = runTask(manager.openShell());
    manager.activate(b->id);
    // With tabs a, b and c, closing b activates c, which moves into its place. Closing c, now the
    // last one, falls back to a, and closing a leaves no active tab.
    runTask(manager.close(b->id));
    EXPECT_EQ(manager.active(), c);
    runTask(manager.close(c->id));
    EXPECT_EQ(manager.active(), a);
    runTask(manager.close(a->id));
    EXPECT_EQ(manager.active(), nullptr);
    EXPECT_TRUE(manager.entries().isEmpty());
}

TEST_F(ManagerTest, TerminationsOfOneTabShareTheFirstOperation)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    TerminalSessionManager manager(options(launcher));
    auto entry = runTask(manager.openShell());
    auto handle = launcher->handles.at(0);
    // The handle now ignores termination, so the first operation is still pending when the second
    // request arrives.
    handle->exitOnTerminate = false;
    auto first = manager.terminate(entry->id, 300ms);
    auto second = manager.terminate(entry->id, 5s);
    // A single exit finishes both tasks, since the second one joined the first.
    handle->exit.complete(0);
    runTask(std::move(first));
    runTask(std::move(second));
    // Only the 300 ms grace reached the handle; the 5 s of the second call had no effect.
    EXPECT_EQ(handle->terminations, (QList<std::chrono::milliseconds>{300ms}));
    // Terminating an unknown id completes without an error.
    runTask(manager.terminate(QStringLiteral("terminal-99")));
    manager.dispose();
}

TEST_F(ManagerTest, RestartRefusesAStartingTabAndReusesTheEntryOtherwise)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    TerminalSessionManager manager(options(launcher));
    varnel::Completer<> gate;
    auto opening = manager.openCommand(QStringLiteral("true"), QStringLiteral("t"), false, blockedUntil(gate), std::nullopt,
                                       workspace.root());
    // The entry is listed as soon as openCommand suspends in its preflight, before anything has
    // been launched.
    auto entry = manager.entries().at(0);
    // Restart answers false here and leaves the pending start untouched.
    EXPECT_FALSE(runTask(manager.restart(entry->id)));
    EXPECT_TRUE(entry->isStarting());
    gate.complete();
    runTask(std::move(opening));
    // The tab has to stop running first, and a non-zero exit code does not prevent the restart.
    launcher->handles.at(0)->exit.complete(1);
    ASSERT_TRUE(waitFor([&] { return !entry->isRunning(); }));
    EXPECT_TRUE(runTask(manager.restart(entry->id)));
    // The list still holds the same entry object, while the second launch request shows that a new
    // process was started for it.
    EXPECT_EQ(manager.entries(), QList<TerminalSessionManager::EntryPtr>{entry});
    EXPECT_EQ(launcher->requests.size(), 2);
    EXPECT_TRUE(entry->isRunning());
    manager.dispose();
}

TEST_F(ManagerTest, TerminateAllWaitsForAnAttachAndEndsItWithTheLongGrace)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    TerminalSessionManager manager(options(launcher));
    varnel::Completer<> gate;
    auto opening = manager.openCommand(QStringLiteral("true"), QStringLiteral("t"), false, blockedUntil(gate), std::nullopt,
                                       workspace.root());
    bool done = false;
    // The manager and the flag are passed as parameters because the closure is a temporary that
    // dies at the end of this statement. The coroutine would find captures dangling when it
    // resumed, whereas its parameters are kept in its frame.
    auto all = [](TerminalSessionManager& m, bool& done) -> QCoro::Task<void> {
        co_await m.terminateAll();
        done = true;
    }(manager, done);
    // Still unfinished after 100 ms, terminateAll is waiting for the gated start.
    EXPECT_FALSE(waitFor([&] { return done; }, 100ms));
    gate.complete();
    ASSERT_TRUE(waitFor([&] { return done; }));
    runTask(std::move(opening));
    // The waiting start is not cancelled: it launches its process once the gate opens, and that
    // process is then terminated with the 5000 ms grace.
    ASSERT_EQ(launcher->handles.size(), 1);
    EXPECT_EQ(launcher->handles[0]->terminations.value(0), 5000ms);
    EXPECT_EQ(manager.generation(), 1u);
    manager.dispose();
}

TEST_F(ManagerTest, RunTargetOpensOneTabPerTarget)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    TerminalSessionManager manager(options(launcher));
    const RunTarget target = dartApp(workspace.root());
    varnel::Completer<> gate;
    // Both calls are made while the gate is closed, so the second finds the target's tab still
    // starting and must join it rather than open another.
    auto first = manager.runTarget(target, {target}, blockedUntil(gate));
    auto second = manager.runTarget(target, {target}, blockedUntil(gate));
    gate.complete();
    auto a = runTask(std::move(first));
    auto b = runTask(std::move(second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(manager.entries().size(), 1);
    EXPECT_EQ(a->title, QStringLiteral("Dart: app"));
    EXPECT_EQ(launcher->requests.at(0).request.arguments,
              (QList<QString>{QStringLiteral("-i"), QStringLiteral("-c"), QStringLiteral("exec sleep 30")}));

    // A shell takes over as the active tab, so the next check can see runTarget bring the existing
    // one back.
    auto shell = runTask(manager.openShell());
    EXPECT_EQ(manager.active(), shell);
    EXPECT_EQ(runTask(manager.runTarget(target, {target})), a);
    EXPECT_EQ(manager.active(), a);
    EXPECT_EQ(manager.entries().size(), 2);

    manager.dispose();
    EXPECT_THROW(runTask(manager.runTarget(target, {target})), varnel::StateError);
}

TEST_F(ManagerTest, AttachThatLostItsTabStartsNothing)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    TerminalSessionManager manager(options(launcher));
    varnel::Completer<> gate;
    auto opening = manager.openCommand(QStringLiteral("true"), QStringLiteral("t"), false, blockedUntil(gate), std::nullopt,
                                       workspace.root());
    const auto entry = manager.entries().at(0);
    // Closing does not wait for the blocked preflight. When the gate opens later, the start finds
    // its tab gone and ends without a launch. The entry held by the test survives and keeps its
    // starting status.
    runTask(manager.close(entry->id));
    gate.complete();
    runTask(std::move(opening));
    EXPECT_TRUE(entry->isStarting());
    EXPECT_TRUE(launcher->requests.isEmpty());
    EXPECT_TRUE(manager.entries().isEmpty());
}

TEST_F(ManagerTest, ADestroyedManagerEndsTheStartItWasWaitingOnAndLaunchesNothing)
{
    auto launcher = std::make_shared<ScriptedLauncher>();
    auto manager = std::make_unique<TerminalSessionManager>(options(launcher));
    varnel::Completer<> gate;
    auto opening = manager->openCommand(QStringLiteral("true"), QStringLiteral("t"), false, blockedUntil(gate), std::nullopt,
                                        workspace.root());
    // The manager is destroyed while openCommand is suspended, and the gate opens only afterwards.
    // The resumed work must report ObjectDestroyedError without touching the freed manager or
    // launching a process.
    manager.reset();
    gate.complete();
    EXPECT_EQ(varnel::testing::expectFailure<ObjectDestroyedError>(std::move(opening)).message(),
              "the terminal session manager was destroyed before this work finished");
    EXPECT_TRUE(launcher->requests.isEmpty());
}
