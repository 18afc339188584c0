/*
 * Takes an AgentTeamFeature through opening, running, failing and closing, with a bench that
 * supplies the repository, the tools and the state files. open gives the team controller and
 * openChecks the verification controller; opening also creates the sandbox that closing shuts. The
 * tests check that overlapping calls share one opening, that closing cancels running work and
 * saves it, and that a failed close leaves everything usable. Work goes on after startRun returns,
 * so tests wait with pumpUntil before they look at results.
 */
#include "agent_team_app/run_engine/agent_team_feature.h"

#include "agent_team_app/run_engine/agent_team_file.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "agent_team_app/tests/run_engine/team_feature_bench.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "toolchain/testing/git_repository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::agent_team_app::testing::failureText;
using varnel::agent_team_app::testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::toolchain::testing::runGit;

namespace {

class AgentTeamFeatureTest : public ::testing::Test {
protected:
    AgentTeamFeatureTest() : bench(dir.path())
    {
        const QString path = bench.tools + QLatin1Char(':') + bench.addDartProject() + QStringLiteral(":/usr/bin:/bin");
        // The callback counts each sandbox and keeps the latest one, so tests can tell whether an
        // opening created one, shared one or never got that far.
        feature = agent_team_app::testing::makeTeamFeature(bench, path, [this](AgentTeamSandbox* sandbox) {
            ++sandboxes;
            lastSandbox = sandbox;
        });
    }
    // Runs after tests that have already closed the feature too, so close has to accept being
    // repeated. The longer limit leaves time for tasks still running to end.
    ~AgentTeamFeatureTest() override { runTask(feature->close(), std::chrono::seconds(30)); }

    // Whether the sandbox refuses launches because it was closed.
    bool sandboxClosed() const
    {
        // Tries a harmless launch and looks for the closed message, so a launch that fails for
        // another reason does not count. lastSandbox must be set, so this is only for use after an
        // opening has created a sandbox.
        core::ProcessLaunchRequest request{.executable = QStringLiteral("true"), .profile = core::SandboxProfile::agent};
        return failureText(lastSandbox->launcher()->start(std::move(request))).contains(AgentTeamSandbox::closedMessage());
    }

    // Must stay ahead of bench, which is built from dir.path(); members are initialised in the
    // order of declaration.
    QTemporaryDir dir;
    TeamBench bench;
    int sandboxes = 0;
    AgentTeamSandbox* lastSandbox = nullptr;
    std::unique_ptr<AgentTeamFeature> feature;
};

TEST_F(AgentTeamFeatureTest, AFeatureNeverOpenedHasNothingRunningAndClosesForGood)
{
    // Asking for the state must not open the feature as a side effect, which the sandbox count of
    // zero confirms.
    EXPECT_EQ(runTask(feature->runningTasks()), 0);
    EXPECT_FALSE(feature->hasOwnedIo());
    EXPECT_EQ(sandboxes, 0);
    runTask(feature->close());
    // Closing is final even when nothing was ever opened: both ways in are refused, and no sandbox
    // is created on the way.
    EXPECT_EQ(failureText(feature->open()), QStringLiteral("Bad state: 멀티에이전트 기능이 종료되었습니다."));
    EXPECT_EQ(failureText(feature->openChecks()), QStringLiteral("Bad state: 멀티에이전트 기능이 종료되었습니다."));
    EXPECT_EQ(sandboxes, 0);
}

TEST_F(AgentTeamFeatureTest, OpeningAndClosingAreShared)
{
    QDir().mkpath(bench.teamDirectory());
    // An existing file with an empty list gives the opening something to read, so there is a
    // moment when it is still busy.
    posix::writeFileSynced(bench.filePath(), "[]");
    QCoro::Task<AgentTeamController*> first = feature->open();
    // Both openings are begun before either is awaited. A QCoro task starts running when it is
    // called, so the first is already reading when hasOwnedIo is checked.
    QCoro::Task<AgentTeamController*> second = feature->open();
    EXPECT_TRUE(feature->hasOwnedIo()) << "while the agent-team file is read";
    AgentTeamController* a = runTask(std::move(first));
    AgentTeamController* b = runTask(std::move(second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(sandboxes, 1);
    EXPECT_EQ(runTask(feature->openChecks()), runTask(feature->openChecks()));
    QCoro::Task<void> closing = feature->close();
    // The second close begins while the first may still be under way, and both have to finish.
    QCoro::Task<void> again = feature->close();
    runTask(std::move(closing));
    runTask(std::move(again));
    EXPECT_TRUE(sandboxClosed());
    // The opening stays what it was: the closed engine, which refuses to start anything.
    EXPECT_EQ(runTask(feature->open()), a);
    EXPECT_EQ(failureText(a->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p"))}, false)),
              QStringLiteral("Bad state: 닫힌 에이전트 팀입니다."));
    EXPECT_EQ(runTask(feature->runningTasks()), 0);
}

TEST_F(AgentTeamFeatureTest, ACorruptAgentTeamFileFailsEveryOpeningAndClosesTheSandbox)
{
    QDir().mkpath(bench.teamDirectory());
    // Valid JSON, but not a list of runs the decoder accepts, so the opening fails while decoding.
    posix::writeFileSynced(bench.filePath(), "[{\"id\":3}]");
    const QString failure = failureText(feature->open());
    EXPECT_TRUE(failure.startsWith(QStringLiteral("FormatException: "))) << failure.toStdString();
    // The sandbox was created before the file was rejected. No controller is handed out, so the
    // failed opening has to close it itself.
    EXPECT_TRUE(sandboxClosed());
    // The failure is remembered: later calls give the same text and create no second sandbox.
    EXPECT_EQ(failureText(feature->open()), failure);
    EXPECT_EQ(failureText(feature->openChecks()), failure);
    EXPECT_EQ(sandboxes, 1);
    EXPECT_EQ(runTask(feature->runningTasks()), 0);
    runTask(feature->close());
    // Closing after a failed opening must not overwrite the file, whose bytes are still exactly as
    // written above.
    EXPECT_EQ(posix::readFile(bench.filePath()), QByteArray("[{\"id\":3}]"));
}

TEST_F(AgentTeamFeatureTest, AFailedCloseLeavesTheFeatureOpenAndTheNextCloseRunsInFull)
{
    AgentTeamController* controller = runTask(feature->open());
    const QString runId = runTask(controller->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p"))}, false));
    // The run has to finish first, because the verification target taken below comes from its
    // task.
    ASSERT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
    TeamVerificationController* checks = runTask(feature->openChecks());
    // A folder sitting at the temporary file's name makes the save fail. select itself still
    // succeeds, and the failure is seen only through saveFailed.
    const QString blocked = bench.teamDirectory() + QStringLiteral("/verification-runs.json.tmp");
    QDir().mkpath(blocked);
    runTask(checks->select(bench.repository, checks->targets(bench.repository).first()));
    ASSERT_TRUE(checks->saveFailed());

    EXPECT_EQ(failureText(feature->close()), QStringLiteral("Bad state: Verification history is not saved"));
    // The refused close has to be undone completely: checks are not closing, the sandbox still
    // launches, and open returns the same controller.
    EXPECT_FALSE(checks->closing());
    EXPECT_FALSE(sandboxClosed());
    EXPECT_EQ(runTask(feature->open()), controller);

    // The order matters: the folder has to go before save can succeed, and close refuses as long
    // as the history is unsaved.
    QDir(blocked).removeRecursively();
    runTask(checks->save());
    runTask(feature->close());
    EXPECT_TRUE(sandboxClosed());
    EXPECT_TRUE(QFileInfo::exists(bench.teamDirectory() + QStringLiteral("/verification-runs.json")));
    EXPECT_EQ(failureText(controller->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p"))}, false)),
              QStringLiteral("Bad state: 닫힌 에이전트 팀입니다."));
    Q_UNUSED(runId);
}

TEST_F(AgentTeamFeatureTest, ClosingEndsRunningTasksAndTheVerificationAndWritesBothFiles)
{
    AgentTeamController* controller = runTask(feature->open());
    runTask(controller->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("done"), QStringLiteral("p"))}, false));
    ASSERT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
    TeamVerificationController* checks = runTask(feature->openChecks());
    const TeamVerificationController::Target finished = checks->targets(bench.repository).first();
    // The hold file is in place before verify starts, and the .analyzing marker shows that the
    // check is under way. The close below therefore meets an unfinished verification.
    posix::writeFileSynced(bench.holdPath(), "");
    QCoro::Task<void> verifying = checks->verify(finished);
    ASSERT_TRUE(pumpUntil([&] { return QFileInfo::exists(*finished.task.worktreePath + QStringLiteral("/.analyzing")); }, std::chrono::seconds(30)));

    // The sleep is far longer than any wait in this test, so these tasks can end only by being
    // cancelled.
    const TeamTaskSpec waiting = TeamBench::spec(QStringLiteral("wait"), QStringLiteral("wait\nscenario: exec sleep 300"));
    const QString runId = runTask(controller->startRun(2, bench.repository, {waiting, waiting}, false));
    ASSERT_TRUE(pumpUntil([&] {
        const QList<TeamTaskSnapshot> tasks = agent_team_app::testing::newestTasks(*controller);
        return std::all_of(tasks.cbegin(), tasks.cend(), [](const TeamTaskSnapshot& t) { return t.status == TeamTaskStatus::running; });
    }, std::chrono::seconds(30)));
    // Two waiting tasks and one verification make three; the finished task of the first run no
    // longer counts.
    EXPECT_EQ(runTask(feature->runningTasks()), 3);
    EXPECT_TRUE(feature->hasOwnedIo());

    runTask(feature->close(), std::chrono::seconds(30));
    // The pending verify call must also return once closing has cancelled its check, instead of
    // hanging.
    runTask(std::move(verifying));
    for (const TeamTaskSnapshot& task : agent_team_app::testing::newestTasks(*controller))
        EXPECT_EQ(task.status, TeamTaskStatus::cancelled);
    ASSERT_EQ(checks->attempts().size(), 1);
    EXPECT_EQ(checks->attempts().first().results().first().state, TeamCheckState::cancelled);
    EXPECT_TRUE(checks->attempts().first().finishedAt());
    // Decoding both files and comparing them with memory shows that the cancelled states reached
    // the disk, not just the states from before the close.
    EXPECT_EQ(decodeAgentTeamFile(posix::readFile(bench.filePath())), controller->runs());
    EXPECT_EQ(decodeVerificationFile(posix::readFile(bench.teamDirectory() + QStringLiteral("/verification-runs.json"))).history, checks->attempts());
    EXPECT_TRUE(sandboxClosed());
    EXPECT_FALSE(feature->hasOwnedIo());
    EXPECT_EQ(runTask(feature->runningTasks()), 0);
    Q_UNUSED(runId);
}

} // namespace

namespace {

TEST_F(AgentTeamFeatureTest, RefusedAccessChecksChangeNothingAndReportTheCallersRefusal)
{
    AgentTeamController* controller = runTask(feature->open());
    runTask(controller->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("done"), QStringLiteral("p"))}, false));
    ASSERT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
    TeamVerificationController* checks = runTask(feature->openChecks());
    const TeamVerificationController::Target finished = checks->targets(bench.repository).first();
    // Kept for comparison after the four refused calls: none of them may add a run or alter an
    // existing one.
    const QList<TeamRunSnapshot> before = controller->runs();

    // Set after opening: the checks are asked at the moment of each operation.
    feature->setLocalAccessCheck([]() -> QCoro::Task<void> { throw StateError(QStringLiteral("로컬 접근 거부")); });
    // The text is the one thrown by the check itself. Each operation has to pass it on unchanged
    // rather than replace it with its own message.
    const QString refused = QStringLiteral("Bad state: 로컬 접근 거부");
    EXPECT_EQ(failureText(controller->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("b"), QStringLiteral("p"))}, false)), refused);
    EXPECT_EQ(failureText(controller->removeTask(finished.run.id, finished.task.id)), refused);
    EXPECT_EQ(failureText(controller->checkpoint(finished.run.id, finished.task.id)), refused);
    EXPECT_EQ(failureText(checks->verify(finished)), refused);
    EXPECT_EQ(controller->runs(), before);
    EXPECT_TRUE(checks->attempts().isEmpty());

    // Remote access is asked before the tool starts: the task fails with the refusal.
    feature->setLocalAccessCheck({});
    // The local check is cleared first, as it would otherwise refuse startRun before the remote
    // check is ever asked.
    feature->setRemoteAccessCheck([]() -> QCoro::Task<void> { throw StateError(QStringLiteral("원격 접근 거부")); });
    // Here startRun succeeds and returns an id. The remote refusal appears later, on the task
    // itself.
    const QString runId = runTask(controller->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("b"), QStringLiteral("p"))}, false));
    ASSERT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
    const TeamTaskSnapshot task = agent_team_app::testing::taskIn(*controller, runId, QStringLiteral("task-1"));
    EXPECT_EQ(task.status, TeamTaskStatus::failed);
    EXPECT_EQ(task.error, QStringLiteral("Bad state: 원격 접근 거부"));
    // No exit code, because the tool's process was never started.
    EXPECT_EQ(task.exitCode, std::nullopt);
}

} // namespace
