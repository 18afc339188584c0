#include "agent_team_app/run_engine/agent_team_controller.h"

#include "agent_team_app/run_engine/agent_team_file.h"
#include "agent_team_app/run_engine/team_timeout.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "toolchain/testing/git_repository.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::agent_team_app::testing::failureText;
using varnel::agent_team_app::testing::TeamBench;
using varnel::settings_app::CodingAgent;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::toolchain::testing::runGit;

namespace {

// Gives each test its own folder, bench and controller, and closes the controller afterwards
// unless the test has done so.
class AgentTeamControllerTest : public ::testing::Test {
protected:
    // The controller is made in the body, when the log whose address it receives has been
    // constructed.
    AgentTeamControllerTest() : bench(dir.path()) { controller = bench.makeController(&log); }
    ~AgentTeamControllerTest() override
    {
        // Ends tools that a test left running, for instance after a failed assertion. A test that
        // closes the controller itself sets `closed`.
        if (controller && !closed)
            runTask(controller->close(), std::chrono::seconds(30));
    }

    TeamTaskSnapshot taskOf(const QString& runId, const QString& taskId) const { return agent_team_app::testing::taskIn(*controller, runId, taskId); }
    // Waits until no task is active and the file and history are written.
    void settle() const
    {
        // A failed ASSERT leaves this helper, not the test that called it, so the test's later
        // checks still run.
        ASSERT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
        // History writes are awaited separately, after the controller has finished its own work.
        runTask(bench.history->pending());
    }
    // Reads the history afresh at each call, so settle first if the final events matter. Events
    // are matched by task id alone, which is enough while a test has a single run.
    QList<AgentHistoryEvent> eventsOf(const QString& taskId) const
    {
        QList<AgentHistoryEvent> events;
        for (const AgentHistoryEvent& event : runTask(bench.history->read())) {
            if (event.taskId == taskId)
                events.append(event);
        }
        return events;
    }
    // Keeps the order of the history, so a comparison with a list checks the sequence as well as
    // the kinds.
    QList<QString> kindsOf(const QString& taskId) const
    {
        QList<QString> kinds;
        for (const AgentHistoryEvent& event : eventsOf(taskId))
            kinds.append(event.kind);
        return kinds;
    }
    // Decodes what is really on disk; comparing it with runs() shows that the last change was
    // saved.
    QList<TeamRunSnapshot> onDisk() const { return decodeAgentTeamFile(posix::readFile(bench.filePath())); }
    // Types a line into the task's terminal once the stand-in waits for it.
    void typeInto(const QString& runId, const QString& taskId, const QString& line)
    {
        agent_team_app::testing::typeIntoTask(*controller, runId, taskId, line);
    }

    // The order matters: members are destroyed from the bottom up, so the controller goes before
    // the log and the bench it points into, and the folder goes last.
    QTemporaryDir dir;
    TeamBench bench;
    toolchain::BlockedHostLog log;
    std::unique_ptr<AgentTeamController> controller;
    bool closed = false;
};

TEST_F(AgentTeamControllerTest, StartRunRefusesBadStartsWithoutTouchingGit)
{
    // A run whose only task is held while its worktree is made: the controller is busy.
    bench.git->gate = Completer<>();
    // startRun returns the run id without waiting for the worktree; otherwise this line would hang
    // on the closed gate.
    const QString held = runTask(controller->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p"))}, false));
    ASSERT_TRUE(pumpUntil([&] { return bench.git->held == 1; }));
    EXPECT_EQ(taskOf(held, QStringLiteral("task-1")).status, TeamTaskStatus::preparing);

    const TeamTaskSpec good = TeamBench::spec(QStringLiteral("제목"), QStringLiteral("지시"));
    // Both expected texts are prefixes of the full failure, which is why the loop below compares
    // with startsWith.
    const QString described = QStringLiteral("Invalid argument (specs): 제목과 지시가 있는 작업 1~8개를 추가하세요.");
    const QString concurrency = QStringLiteral("Invalid argument (maxConcurrent): 동시 실행 수는 1~4입니다.");
    struct Case {
        QString name;
        int maxConcurrent;
        QList<TeamTaskSpec> specs;
        QString failure;
    };
    // Each case sits just outside a limit: nine specs against 1 to 8, and 0 or 5 slots against 1
    // to 4. The third pairs a good spec with a bad one, so a single blank prompt has to refuse the
    // whole start.
    const QList<Case> shapes = {
        {QStringLiteral("nine specs"), 2, QList<TeamTaskSpec>(9, good), described},
        {QStringLiteral("no specs"), 2, {}, described},
        {QStringLiteral("a prompt of spaces"), 2, {good, TeamBench::spec(QStringLiteral("t"), QStringLiteral("   "))}, described},
        {QStringLiteral("a title of spaces"), 2, {TeamBench::spec(QStringLiteral(" "), QStringLiteral("p"))}, described},
        {QStringLiteral("no slot"), 0, {good}, concurrency},
        {QStringLiteral("five slots"), 5, {good}, concurrency},
    };
    // The busy refusal comes first; the shape refusals are checked once the run is over.
    const int gitCalls = bench.git->runs;
    EXPECT_EQ(failureText(controller->startRun(2, bench.repository, {good}, false)), QStringLiteral("Bad state: 실행 중인 팀이 있습니다."));
    EXPECT_EQ(bench.git->runs, gitCalls);
    // Completed before the reset, because the completer is reached through the optional. The held
    // launch keeps its own copy and still wakes.
    bench.git->gate->complete();
    bench.git->gate.reset();
    // Without this the cases below would get the busy refusal instead of the one for their shape.
    settle();
    for (const Case& c : shapes) {
        const int before = bench.git->runs;
        const QString failure = failureText(controller->startRun(c.maxConcurrent, bench.repository, c.specs, false));
        EXPECT_TRUE(failure.startsWith(c.failure)) << c.name.toStdString() << ": " << failure.toStdString();
        // An unchanged count shows that the arguments were judged before any git command ran.
        EXPECT_EQ(bench.git->runs, before) << c.name.toStdString();
    }
    runTask(controller->close());
    closed = true;
    const int before = bench.git->runs;
    // A closed controller refuses a good start with a text of its own, different from the busy
    // one.
    EXPECT_EQ(failureText(controller->startRun(2, bench.repository, {good}, false)), QStringLiteral("Bad state: 닫힌 에이전트 팀입니다."));
    EXPECT_EQ(bench.git->runs, before);
    // The held run is the one listed: refused starts leave no entry behind.
    EXPECT_EQ(controller->runs().size(), 1);
}

TEST_F(AgentTeamControllerTest, FourHeadlessTasksShareTwoSlotsInQueueOrder)
{
    // Both are gathered from the change notifications, because the peak and the order can no
    // longer be seen once the run is over.
    int mostActive = 0;
    QList<QString> leftTheQueue;
    QObject::connect(controller.get(), &AgentTeamController::changed, [&] {
        int active = 0;
        for (const TeamRunSnapshot& run : controller->runs()) {
            for (const TeamTaskSnapshot& task : run.tasks) {
                // A task takes up a slot from preparing on, not just while its tool runs.
                if (task.status == TeamTaskStatus::preparing || task.status == TeamTaskStatus::running)
                    ++active;
                // A task is noted the first time it is seen outside the queue, so the list gives
                // the order in which tasks left it.
                if (task.status != TeamTaskStatus::queued && !leftTheQueue.contains(task.id))
                    leftTheQueue.append(task.id);
            }
        }
        mostActive = std::max(mostActive, active);
    });
    QList<TeamTaskSpec> specs;
    // Odd tasks use claude and even ones codex, so both kinds of tool pass through the same two
    // slots.
    for (int i = 1; i <= 4; ++i)
        specs.append(TeamBench::spec(QStringLiteral("작업 %1").arg(i), QStringLiteral("do %1").arg(i), false,
                                     i % 2 ? CodingAgent::claude : CodingAgent::codex));
    const QString runId = runTask(controller->startRun(2, bench.repository, specs, false));
    EXPECT_TRUE(runId.endsWith(QStringLiteral("-1"))) << runId.toStdString();
    // The first part comes from the fake clock, which is why the whole id can be predicted; the
    // second numbers the run.
    EXPECT_EQ(runId, QStringLiteral("1700000000000000-1"));
    settle();

    // Equality checks both sides: the limit was not exceeded, and two tasks really did run side by
    // side.
    EXPECT_EQ(mostActive, 2);
    EXPECT_EQ(leftTheQueue, (QList<QString>{QStringLiteral("task-1"), QStringLiteral("task-2"), QStringLiteral("task-3"), QStringLiteral("task-4")}));
    const TeamRunSnapshot run = controller->runs().first();
    // The run is based on the commit that was HEAD when it started; the tasks work on branches of
    // their own and leave HEAD where it was.
    EXPECT_EQ(run.baseSha, runGit(bench.repository, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}));
    ASSERT_EQ(run.tasks.size(), 4);
    for (const TeamTaskSnapshot& task : run.tasks) {
        SCOPED_TRACE(task.id.toStdString());
        EXPECT_EQ(task.status, TeamTaskStatus::review) << task.output.toStdString() << task.error.value_or(QString()).toStdString();
        EXPECT_EQ(task.exitCode, 0);
        // For the first task this gives varnel/team/1700000000000000-1/task-1, so branches of
        // different runs cannot collide.
        EXPECT_EQ(task.branch, QStringLiteral("varnel/team/") + runId + QLatin1Char('/') + task.id);
        ASSERT_TRUE(task.worktreePath);
        EXPECT_TRUE(QFileInfo::exists(*task.worktreePath + QStringLiteral("/README")));
        const QList<AgentHistoryEvent> events = eventsOf(task.id);
        // Asserted before the indexed reads below, which need both events.
        ASSERT_EQ(events.size(), 2);
        EXPECT_EQ(events.at(0).kind, QStringLiteral("started"));
        EXPECT_EQ(events.at(0).details.value("prompt", ""), toStd(task.spec.prompt));
        EXPECT_EQ(events.at(1).kind, QStringLiteral("finished"));
        // The finished event names the started one as its parent, which links the two in the
        // history.
        EXPECT_EQ(events.at(1).parents, QList<QString>{events.at(0).id});
        EXPECT_EQ(events.at(1).details.value("status", ""), "review");
        EXPECT_TRUE(events.at(1).files && events.at(1).files->contains(QStringLiteral("README")));
    }
    EXPECT_EQ(onDisk(), controller->runs());
    EXPECT_EQ(controller->historyError(), std::nullopt);
    EXPECT_EQ(controller->saveError(), std::nullopt);
}

TEST_F(AgentTeamControllerTest, HeadlessOutputIsBoundedAndOnlyStandardOutputIsJudged)
{
    // The first tool prints more than the 10 MiB a result may have. The second writes a warning
    // and a broken piece of JSON to standard error, which would spoil the result if it were read
    // as part of it.
    const QList<TeamTaskSpec> specs = {
        TeamBench::spec(QStringLiteral("flood"), QStringLiteral("flood\nscenario: flood_11mib")),
        TeamBench::spec(QStringLiteral("stderr"), QStringLiteral("warn\nscenario: echo '경고: 느림' >&2; echo '{broken' >&2")),
    };
    const QString runId = runTask(controller->startRun(2, bench.repository, specs, false));
    settle();
    const TeamTaskSnapshot flood = taskOf(runId, QStringLiteral("task-1"));
    EXPECT_EQ(flood.status, TeamTaskStatus::failed) << flood.error.value_or(QString()).toStdString();
    EXPECT_EQ(flood.error, QStringLiteral("에이전트 결과가 10 MiB 제한을 초과했습니다. 작업 폴더를 직접 검토하세요."));
    // The tool itself ended well, so the failure comes from the size of its output alone.
    EXPECT_EQ(flood.exitCode, 0);
    // The snapshot keeps 64000 characters, and the next check shows that they are the end of the
    // output, not its beginning.
    EXPECT_EQ(flood.output.size(), 64000);
    EXPECT_TRUE(flood.output.endsWith(QStringLiteral("\"permission_denials\":[]}\n"))) << flood.output.right(200).toStdString();
    const TeamTaskSnapshot stderrTask = taskOf(runId, QStringLiteral("task-2"));
    EXPECT_EQ(stderrTask.status, TeamTaskStatus::review) << stderrTask.error.value_or(QString()).toStdString();
    // Standard error is still shown to the user, although it has no say in the verdict.
    EXPECT_TRUE(stderrTask.output.contains(QStringLiteral("경고: 느림"))) << stderrTask.output.toStdString();
    // The file written after the burst holds the final output.
    EXPECT_EQ(onDisk(), controller->runs());
}

TEST_F(AgentTeamControllerTest, AnInteractiveToolIsJudgedByItsExitCode)
{
    // The third argument makes these tasks interactive, so they run in a terminal and wait for
    // typed input.
    const QList<TeamTaskSpec> specs = {TeamBench::spec(QStringLiteral("two"), QStringLiteral("화면 작업 2"), true),
                                       TeamBench::spec(QStringLiteral("zero"), QStringLiteral("화면 작업 0"), true)};
    const QString runId = runTask(controller->startRun(2, bench.repository, specs, false));
    for (const QString& taskId : {QStringLiteral("task-1"), QStringLiteral("task-2")}) {
        // Both have to be running before anything is typed; the process id is known from then on.
        ASSERT_TRUE(pumpUntil([&] { return taskOf(runId, taskId).status == TeamTaskStatus::running; }, std::chrono::seconds(30)));
        const std::optional<qint64> pid = controller->processIdFor(runId, taskId);
        ASSERT_TRUE(pid);
        // Signal 0 sends nothing: the call succeeds if the process exists.
        EXPECT_EQ(::kill(pid_t(*pid), 0), 0);
    }
    typeInto(runId, QStringLiteral("task-1"), QStringLiteral("exit 2"));
    typeInto(runId, QStringLiteral("task-2"), QStringLiteral("exit 0"));
    settle();
    const TeamTaskSnapshot two = taskOf(runId, QStringLiteral("task-1"));
    // With no result to parse, exit code 2 means failed and 0 means review.
    EXPECT_EQ(two.status, TeamTaskStatus::failed);
    EXPECT_EQ(two.error, QStringLiteral("에이전트 종료 코드: 2"));
    EXPECT_EQ(two.exitCode, 2);
    // The text that stood on the screen is kept as the task's output.
    EXPECT_TRUE(two.output.contains(QStringLiteral("claude 화면 작업 2"))) << two.output.toStdString();
    const TeamTaskSnapshot zero = taskOf(runId, QStringLiteral("task-2"));
    EXPECT_EQ(zero.status, TeamTaskStatus::review);
    EXPECT_EQ(zero.error, std::nullopt);
    EXPECT_EQ(zero.exitCode, 0);
    // The sessions stay for their screens; their tools are gone.
    EXPECT_NE(controller->terminalFor(runId, QStringLiteral("task-2")), nullptr);
    EXPECT_EQ(controller->processIdFor(runId, QStringLiteral("task-1")), std::nullopt);
    EXPECT_EQ(controller->processIdFor(runId, QStringLiteral("task-2")), std::nullopt);
}

TEST_F(AgentTeamControllerTest, CancellingQueuedAndPreparingTasks)
{
    // With one slot and the gate set, task-1 stays in preparing and task-2 stays in the queue,
    // which gives one task for each kind of cancel.
    bench.git->gate = Completer<>();
    const QList<TeamTaskSpec> specs = {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p")), TeamBench::spec(QStringLiteral("b"), QStringLiteral("p"))};
    const QString runId = runTask(controller->startRun(1, bench.repository, specs, false));
    ASSERT_TRUE(pumpUntil([&] { return bench.git->held == 1; }));

    // The queued task ends at once, without a worktree and without events.
    runTask(controller->cancelTask(runId, QStringLiteral("task-2")));
    EXPECT_EQ(taskOf(runId, QStringLiteral("task-2")).status, TeamTaskStatus::cancelled);

    // The preparing task ends once its worktree exists.
    QCoro::Task<void> cancelling = controller->cancelTask(runId, QStringLiteral("task-1"));
    bench.git->gate->complete();
    bench.git->gate.reset();
    runTask(std::move(cancelling), std::chrono::seconds(30));
    settle();
    const TeamTaskSnapshot prepared = taskOf(runId, QStringLiteral("task-1"));
    EXPECT_EQ(prepared.status, TeamTaskStatus::cancelled);
    EXPECT_EQ(prepared.error, std::nullopt);
    ASSERT_TRUE(prepared.worktreePath);
    // The worktree that was being made is kept, not removed by the cancel.
    EXPECT_TRUE(QFileInfo::exists(*prepared.worktreePath + QStringLiteral("/README")));
    // No started event, as the tool was never launched; the ending is recorded all the same.
    EXPECT_EQ(kindsOf(QStringLiteral("task-1")), QList<QString>{QStringLiteral("finished")});

    const TeamTaskSnapshot queued = taskOf(runId, QStringLiteral("task-2"));
    EXPECT_EQ(queued.status, TeamTaskStatus::cancelled);
    EXPECT_EQ(queued.worktreePath, std::nullopt);
    // The snapshot has no path, so the place where the worktree would have been is worked out from
    // the ids.
    EXPECT_FALSE(QFileInfo::exists(bench.executor->worktreePathOf(runId, QStringLiteral("task-2"))));
    EXPECT_TRUE(kindsOf(QStringLiteral("task-2")).isEmpty());
}

TEST_F(AgentTeamControllerTest, AFailedWriteFailsTheStartAndTheNextWriteClearsIt)
{
    // A folder where the temporary file goes fails the write even for root.
    QDir().mkpath(bench.filePath() + QStringLiteral(".tmp"));
    const QList<TeamTaskSpec> specs = {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p")), TeamBench::spec(QStringLiteral("b"), QStringLiteral("p"))};
    // The start has to fail as a whole when the run cannot be recorded, before any worktree is
    // made.
    const QString failure = failureText(controller->startRun(2, bench.repository, specs, false));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Bad state: 실행 기록 저장 실패: "))) << failure.toStdString();
    ASSERT_TRUE(controller->saveError());
    // The caller's failure and the stored error carry the same text, apart from the prefix.
    EXPECT_EQ(failure, QStringLiteral("Bad state: ") + *controller->saveError());
    // The run stays listed with its tasks failed, so the user can see what happened to it.
    ASSERT_EQ(controller->runs().size(), 1);
    for (const TeamTaskSnapshot& task : agent_team_app::testing::newestTasks(*controller)) {
        EXPECT_EQ(task.status, TeamTaskStatus::failed);
        EXPECT_EQ(task.error, controller->saveError());
        EXPECT_EQ(task.worktreePath, std::nullopt);
    }
    settle();
    EXPECT_FALSE(QFileInfo::exists(bench.filePath()));

    // With the obstacle gone the next save can succeed.
    QDir(bench.filePath() + QStringLiteral(".tmp")).removeRecursively();
    const QString runId = controller->runs().first().id;
    // Renaming is a small change that triggers a save. It clears the error and also writes the
    // failed run, which had not reached the disk until now.
    runTask(controller->renameTask(runId, QStringLiteral("task-1"), QStringLiteral("renamed")));
    EXPECT_EQ(controller->saveError(), std::nullopt);
    EXPECT_EQ(onDisk(), controller->runs());
}

TEST_F(AgentTeamControllerTest, CloseEndsRunningToolsBeforeDisposingTheirTerminals)
{
    // One headless and one terminal task, since close has to end both kinds.
    const QList<TeamTaskSpec> specs = {TeamBench::spec(QStringLiteral("headless"), QStringLiteral("wait\nscenario: exec sleep 300")),
                                       TeamBench::spec(QStringLiteral("terminal"), QStringLiteral("화면"), true)};
    const QString runId = runTask(controller->startRun(2, bench.repository, specs, false));
    ASSERT_TRUE(pumpUntil([&] {
        return taskOf(runId, QStringLiteral("task-1")).status == TeamTaskStatus::running &&
               taskOf(runId, QStringLiteral("task-2")).status == TeamTaskStatus::running;
    }, std::chrono::seconds(30)));
    // A QPointer turns null when its object is destroyed, so it can be tested after the close.
    QPointer<terminal::VarnelXtermSession> session = controller->terminalFor(runId, QStringLiteral("task-2"));
    ASSERT_TRUE(session);
    QList<TeamTaskStatus> atDisposal;
    // Takes down the task states at the moment the terminal is destroyed, because the final states
    // alone would not show which came first.
    QObject::connect(session.data(), &QObject::destroyed, [&] {
        for (const TeamTaskSnapshot& task : agent_team_app::testing::newestTasks(*controller))
            atDisposal.append(task.status);
    });
    runTask(controller->close(), std::chrono::seconds(30));
    closed = true;
    EXPECT_TRUE(session.isNull());
    // Two cancelled entries mean that both tasks had ended before the terminal went; a running one
    // here would show a terminal taken from a live tool.
    EXPECT_EQ(atDisposal, (QList<TeamTaskStatus>{TeamTaskStatus::cancelled, TeamTaskStatus::cancelled}));
    // The history is complete when close returns, without a settle in between.
    EXPECT_EQ(kindsOf(QStringLiteral("task-1")), (QList<QString>{QStringLiteral("started"), QStringLiteral("finished")}));
    EXPECT_EQ(kindsOf(QStringLiteral("task-2")), (QList<QString>{QStringLiteral("started"), QStringLiteral("finished")}));
    EXPECT_EQ(onDisk(), controller->runs());
    EXPECT_FALSE(controller->hasOwnedIo());
}

TEST_F(AgentTeamControllerTest, ACloseWhoseCancelRunsOutFailsAndALaterCloseCompletes)
{
    // An ignored signal stays ignored across exec, so the sleep that replaces the shell does not
    // react to SIGTERM either.
    const QList<TeamTaskSpec> specs = {TeamBench::spec(QStringLiteral("stubborn"), QStringLiteral("wait\nscenario: ignore_term; exec sleep 300"))};
    const QString runId = runTask(controller->startRun(1, bench.repository, specs, false));
    ASSERT_TRUE(pumpUntil([&] { return taskOf(runId, QStringLiteral("task-1")).status == TeamTaskStatus::running; }, std::chrono::seconds(30)));
    // Until the tool has replaced its shell, the pid is the shell's.
    const auto toolPid = [&] { return controller->processIdFor(runId, QStringLiteral("task-1")).value_or(0); };
    ASSERT_TRUE(pumpUntil([&] {
        return QFile(QStringLiteral("/proc/%1/comm").arg(toolPid())).open(QIODevice::ReadOnly) &&
               posix::readFile(QStringLiteral("/proc/%1/comm").arg(toolPid())).trimmed() == "sleep";
    }, std::chrono::seconds(30)));

    // Kept as a task instead of awaited, because it cannot end until the fake clock is moved.
    QCoro::Task<void> closing = controller->close();
    // The clock may be moved only once the close is asleep on it: a wait that began after the
    // advance would not be woken by it.
    ASSERT_TRUE(pumpUntil([&] { return bench.time.sleepers() > 0; }));
    bench.time.advance(AgentTeamController::cancelTimeout);
    const QString failure = failureText(std::move(closing));
    // The ten seconds are cancelTimeout, passed on the fake clock without any real waiting.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("TimeoutException after 0:00:10.000000: "))) << failure.toStdString();
    // Open again: a start is refused for the running task, not for a closed team.
    EXPECT_EQ(failureText(controller->startRun(1, bench.repository, specs, false)), QStringLiteral("Bad state: 실행 중인 팀이 있습니다."));

    // SIGKILL cannot be ignored, so the tool is now gone and the second close has nothing left to
    // wait for.
    ASSERT_EQ(::kill(pid_t(toolPid()), SIGKILL), 0);
    runTask(controller->close(), std::chrono::seconds(30));
    closed = true;
    // The task still ends as cancelled, although it took an outside kill to end it.
    EXPECT_EQ(taskOf(runId, QStringLiteral("task-1")).status, TeamTaskStatus::cancelled);
    EXPECT_EQ(failureText(controller->startRun(1, bench.repository, specs, false)), QStringLiteral("Bad state: 닫힌 에이전트 팀입니다."));
}

TEST_F(AgentTeamControllerTest, RestoreReadsTheFileOnceAndWritesItBack)
{
    // No file: nothing, and nothing written.
    runTask(controller->restore());
    EXPECT_TRUE(controller->runs().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(bench.filePath()));

    // An empty list: no runs, only the restore's own write.
    QDir().mkpath(bench.teamDirectory());
    // The space makes the write visible: the restore writes the list back as [] without it.
    posix::writeFileSynced(bench.filePath(), "[ ]");
    int changes = 0;
    QObject::connect(controller.get(), &AgentTeamController::changed, [&] { ++changes; });
    runTask(controller->restore());
    EXPECT_TRUE(controller->runs().isEmpty());
    EXPECT_EQ(posix::readFile(bench.filePath()), QByteArray("[]"));
    // One notification for the whole restore, even though the list stayed empty.
    EXPECT_EQ(changes, 1);

    // A file that cannot be read fails and loads nothing.
    TeamRunSnapshot run{QStringLiteral("1-1"), bench.repository, QStringLiteral("abc"), {}, 2};
    TeamTaskSnapshot task;
    task.id = QStringLiteral("task-1");
    task.spec = TeamBench::spec(QStringLiteral("a"), QStringLiteral("p"));
    run.tasks = {task};
    QByteArray text = encodeAgentTeamFile({run});
    text.replace("\"claude\"", "\"gemini\"");
    posix::writeFileSynced(bench.filePath(), text);
    // The first controller has already restored, so a new one reads the bad file.
    auto fresh = bench.makeController();
    EXPECT_TRUE(failureText(fresh->restore()).startsWith(QStringLiteral("FormatException: ")));
    EXPECT_TRUE(fresh->runs().isEmpty());
    // The file is left byte for byte as it was, so an unreadable history is not replaced by an
    // empty one.
    EXPECT_EQ(posix::readFile(bench.filePath()), text);
}

TEST_F(AgentTeamControllerTest, RepeatedRefusalsAreListedOnceAndOnlyTheLastTwentyKept)
{
    // The number goes into both the host name and the time, so different numbers make different
    // refusals in a known order.
    const auto refusal = [](int i) {
        toolchain::BlockedHostEvent event;
        event.host = QStringLiteral("host%1.example.com").arg(i);
        event.port = 443;
        event.label = QStringLiteral("claude");
        event.blockedAt = timestampFromEpochMicros(i);
        return event;
    };
    log.record(refusal(0));
    // Same host, port and label as before but a later time: the time does not make a refusal a new
    // one.
    toolchain::BlockedHostEvent again = refusal(0);
    again.blockedAt = timestampFromEpochMicros(99);
    log.record(again);
    EXPECT_EQ(controller->blockedHosts().size(), 1);
    // With host0 from above this makes 21 different hosts, one more than are kept. The oldest,
    // host0, drops out, leaving host1 to host20.
    for (int i = 1; i <= 20; ++i)
        log.record(refusal(i));
    const QList<TeamBlockedHost> hosts = controller->blockedHosts();
    ASSERT_EQ(hosts.size(), 20);
    EXPECT_EQ(hosts.first().host, QStringLiteral("host1.example.com"));
    EXPECT_EQ(hosts.last().host, QStringLiteral("host20.example.com"));
    controller->clearBlockedHosts();
    EXPECT_TRUE(controller->blockedHosts().isEmpty());
}

} // namespace

// Stands outside the fixture because it ends the controller by dispose, where the fixture's
// destructor would call close.
TEST(AgentTeamControllerDispose, NothingIsNotifiedAfterDisposeAndItsCloseFailureBecomesTheSaveError)
{
    QTemporaryDir dir;
    TeamBench bench(dir.path());
    toolchain::BlockedHostLog log;
    std::unique_ptr<AgentTeamController> controller = bench.makeController(&log);
    const QList<TeamTaskSpec> specs = {TeamBench::spec(QStringLiteral("stubborn"), QStringLiteral("wait\nscenario: ignore_term; exec sleep 300"))};
    const QString runId = runTask(controller->startRun(1, bench.repository, specs, false));
    // The tool has to be running with a known process, so that the cancel made by dispose meets
    // something that resists it.
    ASSERT_TRUE(pumpUntil([&] { return controller->processIdFor(runId, QStringLiteral("task-1")).has_value() &&
                                       agent_team_app::testing::taskIn(*controller, runId, QStringLiteral("task-1")).status == TeamTaskStatus::running; },
                          std::chrono::seconds(30)));
    // Counting begins after the start has finished, so a count above zero can only come from the
    // disposal or later.
    int changes = 0;
    QObject::connect(controller.get(), &AgentTeamController::changed, [&] { ++changes; });
    // Returns at once and leaves the closing to the background, so the test has to follow it
    // through the controller's state.
    controller->dispose();
    toolchain::BlockedHostEvent refusal;
    refusal.host = QStringLiteral("example.com");
    // The log lives on and still accepts the refusal, but the disposed controller must not list
    // it.
    log.record(refusal);
    EXPECT_TRUE(controller->blockedHosts().isEmpty());
    // The tool ignores the cancel: the background close runs out of time.
    ASSERT_TRUE(pumpUntil([&] { return bench.time.sleepers() > 0; }));
    bench.time.advance(AgentTeamController::cancelTimeout);
    // Nobody awaits the background close, so its failure can only be seen in saveError.
    ASSERT_TRUE(pumpUntil([&] { return controller->saveError().has_value(); }));
    EXPECT_TRUE(controller->saveError()->startsWith(QStringLiteral("TimeoutException after "))) << controller->saveError()->toStdString();
    EXPECT_EQ(changes, 0);
    // The process id is still known after the failed close, as the tool is alive; the test needs
    // it to end the tool.
    const std::optional<qint64> pid = controller->processIdFor(runId, QStringLiteral("task-1"));
    ASSERT_TRUE(pid);
    ::kill(pid_t(*pid), SIGKILL);
    // The controller has to stay alive until its background work is done, since that work still
    // uses it.
    ASSERT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(30)));
    // Checked again, because the end of the tool changes the task's state and must not be notified
    // either.
    EXPECT_EQ(changes, 0);
}
