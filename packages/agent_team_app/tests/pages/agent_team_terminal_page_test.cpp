// The task terminal page over the real controller: what it shows for a queued, a finished, an
// interrupted and a removed task, a cancel that runs out, the tabs of the full-screen form, and a live
// interactive session.
#include "agent_team_app/pages/agent_team_terminal_page.h"

#include "agent_team_app/run_engine/agent_team_file.h"
#include "agent_team_app/tests/pages/team_screens_fixture.h"
#include "base/posix_file.h"

#include <QDir>
#include <signal.h>

namespace varnel::agent_team_app {
namespace {

using testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Opens terminal pages on the fixture's controller and counts the close requests they make.
class AgentTeamTerminalPageTest : public testing::TeamScreensTest {
protected:
    // Embedded is the default form; passing false gives the full-screen form with its tabs. The
    // close callback captures the fixture, so a page must not outlive it.
    std::unique_ptr<AgentTeamTerminalPage> page(const QString& runId, const QString& taskId, bool embedded = true)
    {
        return std::make_unique<AgentTeamTerminalPage>(controller.get(), runId, taskId, embedded, [this] { ++closes; });
    }
    int closes = 0;
};

TEST_F(AgentTeamTerminalPageTest, AQueuedTaskWaitsForItsWorktree)
{
    // An open gate object makes the bench's git calls wait, which keeps the first task in
    // preparation and the second one queued behind it.
    bench.git->gate = Completer<>();
    const QString runId = start({TeamBench::spec(QStringLiteral("먼저"), QStringLiteral("p")), TeamBench::spec(QStringLiteral("다음"), QStringLiteral("p"))}, 1);
    // Waits until a git call is really held, so the state below cannot move on while it is being
    // checked.
    ASSERT_TRUE(pumpUntil([&] { return bench.git->held == 1; }));
    const auto queued = page(runId, QStringLiteral("task-2"));
    EXPECT_EQ(queued->title(), QStringLiteral("다음"));
    EXPECT_EQ(queued->subtitle(), QStringLiteral("대기 · 워크트리 준비 중"));
    EXPECT_EQ(queued->storedText(), QStringLiteral("터미널을 준비하고 있습니다…"));
    EXPECT_TRUE(queued->showCancel());
    EXPECT_EQ(queued->cancelLabel(), QStringLiteral("작업 취소"));
    EXPECT_EQ(queued->session(), nullptr);
    // No worktree yet: the footer names the repository.
    EXPECT_EQ(queued->footer(), controller->runs().first().repositoryPath);
    EXPECT_TRUE(queued->tabs().isEmpty());
    // Releases the held call and then removes the gate, so the second task's git work does not
    // stop at it. The run has to settle before the fixture is torn down.
    bench.git->gate->complete();
    bench.git->gate.reset();
    settle();
}

TEST_F(AgentTeamTerminalPageTest, AFinishedHeadlessTaskShowsItsOutputAndWorktree)
{
    const QString runId = finishedRun({QStringLiteral("done")});
    const TeamTaskSnapshot task = taskOf(runId, QStringLiteral("task-1"));
    ASSERT_FALSE(task.output.isEmpty());
    ASSERT_TRUE(task.worktreePath && task.branch);
    const auto shown = page(runId, task.id);
    EXPECT_EQ(shown->storedText(), task.output);
    EXPECT_EQ(shown->footer(), *task.worktreePath);
    EXPECT_EQ(shown->subtitle(), QStringLiteral("검토 대기 · ") + *task.branch);
    EXPECT_FALSE(shown->showCancel());
    EXPECT_EQ(shown->errorLine(), QString());
}

TEST_F(AgentTeamTerminalPageTest, InterruptedTasksAfterARestartShowWhatWasStoredAndTheirError)
{
    // Builds the stored state by hand: a run whose tasks were still marked running when the
    // application ended.
    TeamRunSnapshot run{QStringLiteral("1-1"), bench.repository, QStringLiteral("abc"), {}, 2};
    TeamTaskSnapshot spoke;
    spoke.id = QStringLiteral("task-1");
    spoke.spec = TeamBench::spec(QStringLiteral("말한 작업"), QStringLiteral("p"));
    spoke.status = TeamTaskStatus::running;
    spoke.output = QStringLiteral("절반쯤 했습니다");
    // A copy that differs only in its id and its missing output, so the output alone explains the
    // different text shown.
    TeamTaskSnapshot silent = spoke;
    silent.id = QStringLiteral("task-2");
    silent.output.clear();
    run.tasks = {spoke, silent};
    // The directory must exist before the file is written into it, and the file must be complete
    // before restore() reads it.
    QDir().mkpath(bench.teamDirectory());
    posix::writeFileSynced(bench.filePath(), encodeAgentTeamFile({run}));
    runTask(controller->restore());

    struct Case {
        QString taskId;
        QString shown;
    };
    // Stored output is shown as it is, and an empty one is replaced by a sentence saying that
    // nothing was stored.
    for (const Case& c : {Case{QStringLiteral("task-1"), QStringLiteral("절반쯤 했습니다")}, Case{QStringLiteral("task-2"), QStringLiteral("저장된 터미널 출력이 없습니다.")}}) {
        const TeamTaskSnapshot task = taskOf(run.id, c.taskId);
        // No process belongs to a restored task, so restoring turns its stored running status into
        // interrupted and adds an error.
        ASSERT_EQ(task.status, TeamTaskStatus::interrupted);
        ASSERT_TRUE(task.error && !task.error->isEmpty());
        const auto shown = page(run.id, c.taskId);
        EXPECT_EQ(shown->storedText(), c.shown) << c.taskId.toStdString();
        EXPECT_EQ(shown->errorLine(), *task.error);
        EXPECT_FALSE(shown->showCancel());
    }
}

TEST_F(AgentTeamTerminalPageTest, ARunRemovedWhileOpenIsShownAsNotFound)
{
    const QString runId = finishedRun({QStringLiteral("done")});
    const auto shown = page(runId, QStringLiteral("task-1"));
    int changes = 0;
    QObject::connect(shown.get(), &AgentTeamTerminalPage::changed, [&] { ++changes; });
    // The result is a backup reference, and this removal asks for no backup, so it must be empty.
    ASSERT_EQ(runTask(controller->removeTask(runId, QStringLiteral("task-1"), true)), std::nullopt);
    // The open page has to announce the removal itself; without the signal a view would keep
    // showing the old task.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(shown->title(), QStringLiteral("에이전트 터미널"));
    EXPECT_EQ(shown->storedText(), QStringLiteral("실행 기록을 찾을 수 없습니다."));
    EXPECT_EQ(shown->subtitle(), QString());
    EXPECT_FALSE(shown->showCancel());
    EXPECT_TRUE(shown->tabs().isEmpty());
}

TEST_F(AgentTeamTerminalPageTest, ACancelThatRunsOutSaysSoUnderTheHeader)
{
    // The tool ignores SIGTERM and then becomes sleep through exec. An ignored signal stays
    // ignored across exec, so an ordinary termination request cannot end it and the cancel has to
    // run out.
    const QString runId = start({TeamBench::spec(QStringLiteral("고집"), QStringLiteral("wait\nscenario: ignore_term; exec sleep 300"))});
    waitForStatus(runId, QStringLiteral("task-1"), TeamTaskStatus::running);
    // Read anew on each use because the process may not exist yet. The fallback 0 has no entry
    // under /proc, so the wait below simply goes on.
    const auto toolPid = [&] { return controller->processIdFor(runId, QStringLiteral("task-1")).value_or(0); };
    // Once the process name is "sleep", the exec has happened and SIGTERM is already ignored.
    // Cancelling earlier could end the tool and the timeout would never be reached.
    ASSERT_TRUE(pumpUntil([&] {
        const QString comm = QStringLiteral("/proc/%1/comm").arg(toolPid());
        return QFile::exists(comm) && posix::readFile(comm).trimmed() == "sleep";
    }, std::chrono::seconds(30)));
    const auto shown = page(runId, QStringLiteral("task-1"));
    shown->cancel();
    EXPECT_TRUE(shown->cancelling());
    EXPECT_EQ(shown->cancelLabel(), QStringLiteral("취소 중…"));
    // The timeout must already be waiting on the bench's clock before it is advanced; time moved
    // earlier would not count towards it.
    ASSERT_TRUE(pumpUntil([&] { return bench.time.sleepers() > 0; }));
    // Moves the test clock by the full limit, 10 seconds as the message below shows, without
    // really waiting.
    bench.time.advance(AgentTeamController::cancelTimeout);
    ASSERT_TRUE(pumpUntil([&] { return !shown->cancelling(); }, std::chrono::seconds(30)));
    // Only the start is compared, since the text after the duration is not fixed by this test.
    EXPECT_TRUE(shown->cancelError().startsWith(QStringLiteral("취소하지 못했습니다. TimeoutException after 0:00:10.000000: ")))
        << shown->cancelError().toStdString();
    // The task's own error comes first once it has one; until then the cancel's failure is the line.
    if (!taskOf(runId, QStringLiteral("task-1")).error) {
        EXPECT_EQ(shown->errorLine(), shown->cancelError());
    }
    // SIGKILL cannot be ignored, so this ends the tool that survived the cancel. Otherwise the run
    // could not settle until the 300 seconds of sleep were over.
    ASSERT_EQ(::kill(pid_t(toolPid()), SIGKILL), 0);
    settle();
}

TEST_F(AgentTeamTerminalPageTest, TheFullScreenFormHasTabsInRunOrderAndTheEmbeddedNone)
{
    const QString runId = finishedRun({QStringLiteral("done"), QStringLiteral("done")});
    // Passing false asks for the full-screen form, which lists the run's tasks as tabs.
    const auto full = page(runId, QStringLiteral("task-1"), false);
    const QVariantList tabs = full->tabs();
    ASSERT_EQ(tabs.size(), 2);
    const QVariantMap first = tabs[0].toMap();
    EXPECT_EQ(first.value(QStringLiteral("key")).toString(), QStringLiteral("team.terminal.tab.task-1"));
    // The label joins the tool's name and the task's title.
    EXPECT_EQ(first.value(QStringLiteral("label")).toString(), QStringLiteral("Claude Code · 작업 1"));
    EXPECT_TRUE(first.value(QStringLiteral("selected")).toBool());
    EXPECT_FALSE(tabs[1].toMap().value(QStringLiteral("selected")).toBool());

    // Switches the same page to another task: title, selected tab and terminal key must all
    // follow.
    full->selectTask(QStringLiteral("task-2"));
    EXPECT_EQ(full->title(), QStringLiteral("작업 2"));
    EXPECT_TRUE(full->tabs()[1].toMap().value(QStringLiteral("selected")).toBool());
    // The key contains both run and task, so terminals of equally named tasks in different runs
    // stay distinct.
    EXPECT_EQ(full->terminalKey(), QStringLiteral("team.terminal.") + runId + QStringLiteral("/task-2"));
    EXPECT_TRUE(page(runId, QStringLiteral("task-1"), true)->tabs().isEmpty());

    // The page does not close itself but calls the callback, and one call must count once.
    full->close();
    EXPECT_EQ(closes, 1);
}

TEST_F(AgentTeamTerminalPageTest, AnInteractiveSessionShowsTheToolAndTheFooterWhileItRuns)
{
    // The final true makes the task interactive, so it runs in a terminal session instead of only
    // collecting output.
    const QString runId = start({TeamBench::spec(QStringLiteral("화면"), QStringLiteral("화면 작업 0"), true)});
    waitForStatus(runId, QStringLiteral("task-1"), TeamTaskStatus::running);
    const auto shown = page(runId, QStringLiteral("task-1"));
    // The running status can come before the session is available to the page, so the session gets
    // its own wait.
    ASSERT_TRUE(pumpUntil([&] { return shown->session() != nullptr; }, std::chrono::seconds(30)));
    // The text arrives through the terminal after the tool has started; the prompt in it shows
    // that this is the task's own session.
    ASSERT_TRUE(pumpUntil([&] { return shown->session()->terminal().text().contains(QStringLiteral("claude 화면 작업 0")); },
                          std::chrono::seconds(30)));
    EXPECT_EQ(shown->footer(), AgentTeamTerminalPage::runningFooter());
    // Typed into the live session as a person would, which ends the tool with code 0 and lets the
    // run settle.
    typeInto(runId, QStringLiteral("task-1"), QStringLiteral("exit 0"));
    settle();
    // The session stays for the screen once the tool is gone; the footer names the worktree again.
    ASSERT_NE(shown->session(), nullptr);
    EXPECT_EQ(shown->footer(), *taskOf(runId, QStringLiteral("task-1")).worktreePath);
}

} // namespace
} // namespace varnel::agent_team_app
