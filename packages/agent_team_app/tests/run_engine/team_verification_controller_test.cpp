/*
 * Runs TeamVerificationController against real worktrees made by a team run, with fake time for
 * clock and timers. verify() appends an attempt, writes it to verification-runs.json, then runs
 * the analyze, unit, golden and integration checks in that order; the tests read the file back and
 * compare it with attempts(). Most tests break that path at some point: refused trust, a removed
 * task, a cancel, a failing write, an unreadable file or a tool that will not die. Each controller
 * is given restore() before its other calls, and is closed before the team controller it points
 * to.
 */
#include "agent_team_app/run_engine/team_verification_controller.h"

#include "agent_team_app/run_engine/agent_team_sandbox.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "toolchain/testing/git_repository.h"
#include "toolchain/testing/stand_in.h"
#include "workspace/repository/repository_resolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::agent_team_app::testing::failureText;
using varnel::agent_team_app::testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::toolchain::testing::runGit;
using Target = TeamVerificationController::Target;

namespace {

// A toolchain whose process ignores every kill until the test lets it end.
class UnkillableProcess final : public core::LaunchedProcess {
public:
    qint64 pid() const override { return 4242; }
    std::shared_ptr<core::ByteStream> stdout() override { return out; }
    std::shared_ptr<core::ByteStream> stderr() override { return err; }
    core::ByteSink& stdin() override { return input; }
    QCoro::Task<int> exitCode() override { return exit.future(); }
    // Reports success but leaves the exit pending, so whoever waits for exitCode() after a kill
    // goes on waiting until end() is called.
    bool kill() override { return true; }
    // Closes both outputs as well as completing the exit, so that a reader waiting for the end of
    // the output is released too.
    void end()
    {
        out->close();
        err->close();
        exit.complete(-9);
    }

    // Swallows whatever is written, so input to the process neither blocks nor fails.
    struct Discard final : core::ByteSink {
        void write(const QByteArray&) override {}
        void close() override {}
    } input;
    std::shared_ptr<core::ByteStream> out = std::make_shared<core::ByteStream>();
    std::shared_ptr<core::ByteStream> err = std::make_shared<core::ByteStream>();
    Completer<int> exit;
};

// Makes an UnkillableProcess for each start() and keeps it in a list, through which the test sees
// that a check was launched and later ends it.
class UnkillableLauncher final : public core::ProcessLauncher {
public:
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest) override { co_return core::RawProcessRunResult{}; }
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest) override
    {
        // Named: co_return moves from what it is given.
        std::shared_ptr<core::LaunchedProcess> made = std::make_shared<UnkillableProcess>();
        // The cast shares ownership with `made`, so the process stays reachable for the test even
        // after the controller lets go of it.
        processes.append(std::static_pointer_cast<UnkillableProcess>(made));
        co_return made;
    }
    // With no co_await or co_return in its body this is a plain function, so it throws at the call
    // and not when the task is awaited.
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest) override { throw StateError(QStringLiteral("no terminal")); }

    QList<std::shared_ptr<UnkillableProcess>> processes;
};

// Keeps the order of the results, so the lists compared in the tests read as analyze, unit,
// golden, integration.
QList<TeamCheckState> statesOf(const TeamVerification& attempt)
{
    QList<TeamCheckState> states;
    for (const TeamCheckResult& result : attempt.results())
        states.append(result.state);
    return states;
}

// Gives each test a settled run of two tasks, task-1 and task-2, with their worktrees on disk, and
// a restored controller over them. The order of the fields matters: the controllers use the bench,
// and the bench lives in `dir`, so reverse destruction removes the users first.
class TeamVerificationControllerTest : public ::testing::Test {
protected:
    TeamVerificationControllerTest() : bench(dir.path())
    {
        // What addDartProject() returns comes first in the search path, so a tool found there wins
        // over one of the same name in the system folders.
        toolchainLauncher = agent_team_app::testing::bareTeamLauncher(bench.addDartProject() + QStringLiteral(":/usr/bin:/bin"));
        controller = bench.makeController();
        runId = runTask(controller->startRun(2, bench.repository,
                                             {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p")), TeamBench::spec(QStringLiteral("b"), QStringLiteral("p"))},
                                             false));
        // startRun() gives the id while the tasks may still be working, so wait until the team
        // controller owns no more I/O. A constructor cannot use ASSERT_TRUE, which returns from
        // the function it is in.
        EXPECT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
        checks = makeChecks();
        runTask(checks->restore());
    }
    // The checks hold a raw pointer to the team controller, so they are closed first. Closing is
    // asynchronous and needs runTask() to drive it to its end.
    ~TeamVerificationControllerTest() override
    {
        runTask(checks->close(), std::chrono::seconds(30));
        runTask(controller->close(), std::chrono::seconds(30));
    }

    std::unique_ptr<TeamVerificationController> makeChecks() { return makeChecks(toolchainLauncher); }
    // Every task gets the same launcher, whatever its network policy. The result keeps raw
    // pointers to the team controller and to the bench's time, so it must not outlive them.
    std::unique_ptr<TeamVerificationController> makeChecks(std::shared_ptr<core::ProcessLauncher> launcher)
    {
        TeamVerificationController::Options options;
        options.clock = &bench.time;
        options.timers = &bench.time;
        return std::make_unique<TeamVerificationController>([launcher](const TeamTaskSnapshot&) { return launcher; },
                                                            bench.teamDirectory(), controller.get(),
                                                            bench.teamDirectory() + QStringLiteral("/worktrees"), options);
    }
    // Returns the run and the task by value, so a target taken before a change keeps what it
    // showed then. An id that no run holds gives an empty target.
    Target target(const QString& taskId) const
    {
        for (const TeamRunSnapshot& run : controller->runs()) {
            for (const TeamTaskSnapshot& task : run.tasks) {
                if (task.id == taskId)
                    return Target{run, task};
            }
        }
        return {};
    }
    QString filePath() const { return bench.teamDirectory() + QStringLiteral("/verification-runs.json"); }
    // Goes through the decoder, so a match with attempts() also shows that the file can be read
    // back.
    TeamVerificationFile onDisk() const { return decodeVerificationFile(posix::readFile(filePath())); }

    QTemporaryDir dir;
    TeamBench bench;
    std::shared_ptr<core::ProcessLauncher> toolchainLauncher;
    std::unique_ptr<AgentTeamController> controller;
    QString runId;
    std::unique_ptr<TeamVerificationController> checks;
};

TEST_F(TeamVerificationControllerTest, VerifyingTwiceRecordsTwoAttemptsWithProgressOnDisk)
{
    const Target first = target(QStringLiteral("task-1"));
    // While this file exists, the bench's analysis does not finish, which leaves time to look at
    // an attempt in mid-run. It has to be there before verify() starts.
    posix::writeFileSynced(bench.holdPath(), "");
    QCoro::Task<void> verifying = checks->verify(first);
    // Nothing has been pumped yet: verify() marks itself as in progress before it first suspends.
    EXPECT_TRUE(checks->inProgress());
    EXPECT_TRUE(checks->isVerifying(first));
    // The marker in the worktree shows that the tool itself has started, not just that the attempt
    // was recorded.
    ASSERT_TRUE(pumpUntil([&] { return QFileInfo::exists(*first.task.worktreePath + QStringLiteral("/.analyzing")); }, std::chrono::seconds(30)));
    // While analysis runs, the file already shows it running.
    ASSERT_TRUE(pumpUntil([&] {
        const TeamVerificationFile file = onDisk();
        return file.history.size() == 1 && file.history.first().results().first().state == TeamCheckState::running;
    }));
    // An attempt without a finish time is an open one; if it were still open at the next
    // restore(), it would be ended as interrupted.
    EXPECT_EQ(onDisk().history.first().finishedAt(), std::nullopt);
    QFile::remove(bench.holdPath());
    runTask(std::move(verifying), std::chrono::seconds(30));
    // The hold file is gone, so this second attempt runs straight through.
    runTask(checks->verify(first), std::chrono::seconds(30));

    ASSERT_EQ(checks->attempts().size(), 2);
    const std::optional<TeamVerification> latest = checks->latest(first);
    ASSERT_TRUE(latest);
    // Attempts count from 1, and latest() picks the second of the two.
    EXPECT_EQ(latest->attempt(), 2);
    // The attempt stores the resolved path, so the comparison must resolve links in the temporary
    // folder's path as well.
    EXPECT_EQ(latest->worktreePath(), posix::realPath(*first.task.worktreePath));
    EXPECT_EQ(statesOf(*latest),
              (QList<TeamCheckState>{TeamCheckState::passed, TeamCheckState::passed, TeamCheckState::noTarget, TeamCheckState::noTarget}));
    EXPECT_TRUE(latest->finishedAt());
    EXPECT_EQ(onDisk().history, checks->attempts());
    // Attempts belong to one task: two for task-1 leave task-2 with none.
    EXPECT_EQ(checks->latest(target(QStringLiteral("task-2"))), std::nullopt);
    EXPECT_FALSE(checks->failed());
    EXPECT_FALSE(checks->inProgress());
}

TEST_F(TeamVerificationControllerTest, RefusalsRecordNothing)
{
    // A repository without trust.
    bench.trust = [](const core::RepositoryKey&) { return core::WorkspaceTrust::untrusted; };
    runTask(checks->verify(target(QStringLiteral("task-1"))));
    EXPECT_TRUE(checks->untrusted());
    // A refusal for lack of trust is reported by its own flag and does not count as a failure.
    EXPECT_FALSE(checks->failed());

    // A worktree whose ".git" now names a trusted repository, while its run's repository is untrusted.
    QTemporaryDir trustedDir;
    runGit(trustedDir.path(), {QStringLiteral("init"), QStringLiteral("-q")});
    const QString trustedRepository = posix::realPath(trustedDir.path());
    // Only the second repository is trusted. A controller that asked just about the repository the
    // worktree now points to would go ahead, so the refusal below shows that the run's own
    // repository is asked about too.
    bench.trust = [trustedRepository](const core::RepositoryKey& key) {
        return key.path == trustedRepository ? core::WorkspaceTrust::trusted : core::WorkspaceTrust::untrusted;
    };
    const Target rewritten = target(QStringLiteral("task-1"));
    // Pointers both ways, as a worktree of the trusted repository would have them.
    const QString admin = trustedRepository + QStringLiteral("/.git/worktrees/decoy");
    QDir().mkpath(admin);
    // Read from .git/worktrees/decoy, "../.." leads to .git, the common directory of the trusted
    // repository.
    posix::writeFileSynced(admin + QStringLiteral("/commondir"), "../..\n");
    posix::writeFileSynced(admin + QStringLiteral("/gitdir"), posix::realPath(*rewritten.task.worktreePath).toUtf8() + "/.git\n");
    posix::writeFileSynced(*rewritten.task.worktreePath + QStringLiteral("/.git"), "gitdir: " + admin.toUtf8() + "\n");
    // Makes sure the rewritten pointers work. If they did not resolve to the trusted repository,
    // the refusal that follows would prove nothing.
    EXPECT_EQ(workspace::RepositoryResolver().locate(*rewritten.task.worktreePath).key.path, trustedRepository);
    runTask(checks->verify(rewritten));
    EXPECT_TRUE(checks->untrusted());

    // A worktree that is a link to a folder outside the worktrees folder.
    bench.trust = {};
    QTemporaryDir outside;
    const Target linked = target(QStringLiteral("task-2"));
    // QFile::link() does not replace what exists, so the worktree has to go before the link can
    // take its name.
    QDir(*linked.task.worktreePath).removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), *linked.task.worktreePath));
    runTask(checks->verify(linked));
    // A worktree that resolves outside its folder is a failure, not a question of trust. The flags
    // swap, which also shows that the earlier untrusted state does not stick.
    EXPECT_TRUE(checks->failed());
    EXPECT_FALSE(checks->untrusted());

    EXPECT_TRUE(checks->attempts().isEmpty());
    // No file was ever made, so each refusal came before the first write of an attempt.
    EXPECT_FALSE(QFileInfo::exists(filePath()));
}

TEST_F(TeamVerificationControllerTest, RemovingTheTaskCancelsItsVerification)
{
    const Target first = target(QStringLiteral("task-1"));
    posix::writeFileSynced(bench.holdPath(), "");
    QCoro::Task<void> verifying = checks->verify(first);
    ASSERT_TRUE(pumpUntil([&] { return QFileInfo::exists(*first.task.worktreePath + QStringLiteral("/.analyzing")); }, std::chrono::seconds(30)));
    // The hold file stays in place, so the analysis cannot finish by itself; the verification ends
    // here only because removing the task cancels it.
    runTask(controller->removeTask(runId, QStringLiteral("task-1"), true), std::chrono::seconds(30));
    runTask(std::move(verifying), std::chrono::seconds(30));
    ASSERT_EQ(checks->attempts().size(), 1);
    const TeamVerification attempt = checks->attempts().first();
    EXPECT_TRUE(attempt.finishedAt());
    // The check that was running becomes cancelled, while those that had not started keep notRun.
    EXPECT_EQ(statesOf(attempt), (QList<TeamCheckState>{TeamCheckState::cancelled, TeamCheckState::notRun, TeamCheckState::notRun, TeamCheckState::notRun}));
    EXPECT_EQ(onDisk().history, checks->attempts());
}

TEST_F(TeamVerificationControllerTest, ACancelDuringTheFirstWriteEndsWithEveryCheckCancelled)
{
    const Target second = target(QStringLiteral("task-2"));
    QCoro::Task<void> verifying = checks->verify(second);
    // The attempt is appended and its first write is on its way.
    ASSERT_EQ(checks->attempts().size(), 1);
    // Nothing is pumped between verify() and this call, so verify() is still waiting for that
    // write and no check has begun.
    checks->cancel();
    runTask(std::move(verifying), std::chrono::seconds(30));
    const TeamVerification attempt = checks->attempts().first();
    EXPECT_TRUE(attempt.finishedAt());
    // Unlike a cancel in the middle of analysis, which leaves the later checks at notRun, a cancel
    // before the first check marks all four as cancelled.
    EXPECT_EQ(statesOf(attempt),
              (QList<TeamCheckState>{TeamCheckState::cancelled, TeamCheckState::cancelled, TeamCheckState::cancelled, TeamCheckState::cancelled}));
    // The cancelled end is written as well, so the file does not keep an open attempt.
    EXPECT_EQ(onDisk().history, checks->attempts());
    EXPECT_FALSE(QFileInfo::exists(*second.task.worktreePath + QStringLiteral("/.analyzing"))) << "no check ran";
}

TEST_F(TeamVerificationControllerTest, AFirstWriteThatFailsWhileItsTaskIsRemovedEndsWithEveryCheckCancelled)
{
    // A pipe where the temporary file goes holds the first write until the test reads it; a pipe
    // cannot be flushed to disk, so that write then fails.
    const QByteArray pipe = (filePath() + QStringLiteral(".tmp")).toUtf8();
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const Target second = target(QStringLiteral("task-2"));
    QCoro::Task<void> verifying = checks->verify(second);
    ASSERT_EQ(checks->attempts().size(), 1);
    // The removal completes while the write is still held, so by the time the write fails the
    // attempt has already been cancelled.
    runTask(controller->removeTask(runId, QStringLiteral("task-2"), true), std::chrono::seconds(30));
    // Opening the read end releases a writer that waits to open the pipe; O_NONBLOCK keeps this
    // call from waiting for a writer in turn. The descriptor stays open until verify() ends, so
    // the writer does not lose its reader halfway.
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    runTask(std::move(verifying), std::chrono::seconds(30));
    ::close(reader);
    const TeamVerification attempt = checks->attempts().first();
    EXPECT_TRUE(attempt.finishedAt());
    EXPECT_EQ(statesOf(attempt),
              (QList<TeamCheckState>{TeamCheckState::cancelled, TeamCheckState::cancelled, TeamCheckState::cancelled, TeamCheckState::cancelled}));
    // The attempt is finished in memory even though it did not reach the disk.
    EXPECT_TRUE(checks->saveFailed());
    EXPECT_FALSE(QFileInfo::exists(*second.task.worktreePath + QStringLiteral("/.analyzing"))) << "no check ran";
    ::unlink(pipe.constData());
    // With the pipe out of the way, save() writes the history kept in memory, the cancelled
    // attempt included.
    runTask(checks->save());
    EXPECT_EQ(onDisk().history, checks->attempts());
}

TEST_F(TeamVerificationControllerTest, SelectionsAreKeptUnderTheResolvedWorkspace)
{
    const QString link = dir.path() + QStringLiteral("/repo-link");
    ASSERT_TRUE(QFile::link(bench.repository, link));
    // The link is resolved first, so it lists both tasks just as the repository's own path would.
    EXPECT_EQ(checks->targets(link).size(), 2);
    const Target second = target(QStringLiteral("task-2"));
    // A worktree used as the workspace offers only the task that lives in it.
    EXPECT_EQ(checks->targets(*second.task.worktreePath), QList<Target>{second});
    // The folder above the repository is not a workspace of the run, although it contains the
    // repository.
    EXPECT_TRUE(checks->targets(dir.path()).isEmpty());

    runTask(checks->select(link, second));
    // The selection is made through the link but stored under the real path, so both ways into the
    // repository share one entry.
    EXPECT_EQ(onDisk().selection, (QMap<QString, QString>{{posix::realPath(bench.repository), second.key()}}));
    ASSERT_TRUE(checks->selected(bench.repository));
    EXPECT_EQ(checks->selected(bench.repository)->key(), second.key());
    // A task of another workspace is not selected there.
    runTask(checks->select(dir.path(), second));
    // The call ends without an error and adds no entry, since the target is not among those of
    // that folder.
    EXPECT_EQ(onDisk().selection.size(), 1);
}

TEST_F(TeamVerificationControllerTest, AnUnreadableFileIsLeftAloneAndStopsEverything)
{
    const Target first = target(QStringLiteral("task-1"));
    // An empty but valid file, used at the end to show that loading recovers.
    const QByteArray good = encodeVerificationFile({});
    struct Case {
        QString name;
        QByteArray text;
    };
    // Opens an attempt and its list of results. Each case adds its own analyze and unit entries,
    // and `tail` adds the last two checks and closes everything, so each of these texts has a
    // single fault.
    const QByteArray result = R"({"runId":"r","taskId":"t","attempt":1,"worktreePath":"/w","startedAt":"2023-11-14T22:13:20.000Z","finishedAt":"2023-11-14T22:13:21.000Z","results":[)";
    const QByteArray tail = R"({"check":"golden","state":"notRun"},{"check":"integration","state":"notRun"}]}],"selection":{}})";
    // Most of these are well-formed JSON of the right shape and are refused for a value: a passed
    // unit check with 0 tests, a duration of -5, a check named "lint". One refused entry makes the
    // whole file unreadable.
    const QList<Case> cases = {
        {QStringLiteral("version 2"), R"({"version":2,"history":[],"selection":{}})"},
        {QStringLiteral("a passed unit check without tests"),
         R"({"version":1,"history":[)" + result + R"({"check":"analyze","state":"passed"},{"check":"unit","state":"passed","passedTests":0},)" + tail},
        {QStringLiteral("a negative duration"),
         R"({"version":1,"history":[)" + result + R"({"check":"analyze","state":"passed","durationMs":-5},{"check":"unit","state":"notRun"},)" + tail},
        {QStringLiteral("a lint check"),
         R"({"version":1,"history":[)" + result + R"({"check":"lint","state":"passed"},{"check":"unit","state":"notRun"},)" + tail},
        {QStringLiteral("no selection"), R"({"version":1,"history":[]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        posix::writeFileSynced(filePath(), c.text);
        runTask(checks->restore());
        EXPECT_TRUE(checks->loadFailed());
        // After a failed load, every call that would normally write is tried in turn. The bytes
        // must stay the same, so a file this code cannot read is not replaced by an empty history.
        runTask(checks->verify(first));
        runTask(checks->select(bench.repository, first));
        runTask(checks->save());
        EXPECT_EQ(posix::readFile(filePath()), c.text);
        EXPECT_TRUE(checks->attempts().isEmpty());
        EXPECT_FALSE(checks->inProgress());
    }
    posix::writeFileSynced(filePath(), good);
    // Another restore() on the same controller clears the failed state once the file can be read.
    runTask(checks->restore());
    EXPECT_FALSE(checks->loadFailed());
}

TEST_F(TeamVerificationControllerTest, AnAttemptCutOffByTheEndIsFinishedAsInterrupted)
{
    // No finish time marks the attempt as still open, as a process that ended in mid-run would
    // leave it.
    TeamVerification cut(runId, QStringLiteral("task-1"), 1, QStringLiteral("/w"), bench.time.now(), std::nullopt, notRunResults());
    QList<TeamCheckResult> results = notRunResults();
    results[0].state = TeamCheckState::passed;
    results[1].state = TeamCheckState::running;
    results[1].passedTests = 1;
    cut = cut.update(results);
    posix::writeFileSynced(filePath(), encodeVerificationFile({{cut}, {}}));
    // Moves the clock away from the start time, so the finish time checked below can only come
    // from the moment of the restore.
    bench.time.advance(std::chrono::seconds(7));
    runTask(checks->restore());
    ASSERT_EQ(checks->attempts().size(), 1);
    const TeamVerification restored = checks->attempts().first();
    // A result already reached is kept; the running check and the two that never started all
    // become interrupted.
    EXPECT_EQ(statesOf(restored),
              (QList<TeamCheckState>{TeamCheckState::passed, TeamCheckState::interrupted, TeamCheckState::interrupted, TeamCheckState::interrupted}));
    EXPECT_EQ(restored.finishedAt(), bench.time.now());
    // restore() writes the ended attempt back by itself, with no call to save().
    EXPECT_EQ(onDisk().history, checks->attempts());
}

TEST_F(TeamVerificationControllerTest, ACloseGivesUpOnAToolThatIgnoresItsKill)
{
    const auto launcher = std::make_shared<UnkillableLauncher>();
    // A second controller over the same folder and team controller, differing only in its
    // launcher. The fixture's own one stays idle meanwhile.
    std::unique_ptr<TeamVerificationController> stuck = makeChecks(launcher);
    runTask(stuck->restore());
    QCoro::Task<void> verifying = stuck->verify(target(QStringLiteral("task-1")));
    ASSERT_TRUE(pumpUntil([&] { return launcher->processes.size() == 1; }));
    EXPECT_TRUE(stuck->awaitingExit());

    // Starts the close without waiting for it: the process ignores the kill, so only the timeout
    // can end this task.
    QCoro::Task<void> closing = stuck->prepareClose();
    EXPECT_TRUE(stuck->closing());
    // Time is fake, so the timeout must be asleep before the clock moves; an advance made earlier
    // would pass unnoticed and the close would never end.
    ASSERT_TRUE(pumpUntil([&] { return bench.time.sleepers() > 0; }));
    bench.time.advance(TeamVerificationController::closeTimeout);
    EXPECT_TRUE(failureText(std::move(closing)).startsWith(QStringLiteral("TimeoutException after 0:00:05.000000: ")));
    // A close that timed out leaves the controller closing until it is called off. The
    // verification is still in progress, as its process has not exited.
    stuck->cancelClose();
    EXPECT_FALSE(stuck->closing());
    EXPECT_TRUE(stuck->inProgress());

    // Only now does the process exit, which lets verify() finish.
    launcher->processes.first()->end();
    runTask(std::move(verifying));
    EXPECT_FALSE(stuck->awaitingExit());
    ASSERT_EQ(stuck->attempts().size(), 1);
    // The close had already asked for a cancel, so the late exit counts as cancelled and not as a
    // failed check.
    EXPECT_EQ(stuck->attempts().first().results().first().state, TeamCheckState::cancelled);
    // Usable again: a selection is taken and written.
    runTask(stuck->select(bench.repository, target(QStringLiteral("task-1"))));
    EXPECT_EQ(onDisk().selection.size(), 1);
    runTask(stuck->close());
}

TEST_F(TeamVerificationControllerTest, ACloseRefusesWhileTheHistoryIsNotSaved)
{
    // A folder with the temporary file's name makes each write fail until it is removed.
    QDir().mkpath(filePath() + QStringLiteral(".tmp"));
    runTask(checks->select(bench.repository, target(QStringLiteral("task-1"))));
    EXPECT_TRUE(checks->saveFailed());
    // The close is refused rather than dropping a selection that exists only in memory.
    EXPECT_EQ(failureText(checks->prepareClose()), QStringLiteral("Bad state: Verification history is not saved"));
    // The refusal does not reset the closing state; the caller has to call cancelClose() to go on
    // using the controller.
    EXPECT_TRUE(checks->closing());
    checks->cancelClose();
    EXPECT_FALSE(checks->closing());
    QDir(filePath() + QStringLiteral(".tmp")).removeRecursively();
    // The selection was kept in memory after the failed write, so save() alone is enough to bring
    // it to disk.
    runTask(checks->save());
    EXPECT_FALSE(checks->saveFailed());
    EXPECT_EQ(onDisk().selection.size(), 1);
}

} // namespace

namespace {

// A verification through the team sandbox's own launcher (bubblewrap), with the Dart SDK pinned in
// the main repository: the check runs contained, in the task's worktree. Outside /tmp, which a
// contained run has a private copy of.
TEST(TeamVerificationControllerContained, VerifiesATaskWithThePinnedSdkInsideTheSandbox)
{
    QTemporaryDir dir(QStringLiteral("/var/tmp/varnel-team-verify-XXXXXX"));
    TeamBench bench(dir.path());
    // The returned path is not needed here, because the check must find its SDK through the pin
    // and not through a search path.
    bench.addDartProject();
    std::unique_ptr<AgentTeamController> controller = bench.makeController();
    const QString runId = runTask(controller->startRun(1, bench.repository, {TeamBench::spec(QStringLiteral("a"), QStringLiteral("p"))}, false));
    ASSERT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(60)));
    const TeamRunSnapshot run = controller->runs().first();
    const QString worktree = *run.tasks.first().worktreePath;

    // The worktree pins 3.22.0 and the SDK below reports the same version. The pin lies in the
    // worktree while the SDK lies in the main repository.
    posix::writeFileSynced(worktree + QStringLiteral("/.fvmrc"), R"({"flutter":"3.22.0"})");
    const QString sdk = bench.repository + QStringLiteral("/.fvm/flutter_sdk");
    toolchain::testing::writeStandIn(sdk + QStringLiteral("/bin/cache/dart-sdk/bin/dart"),
                                     "echo $$ > \"$PWD/checked.pid\"\n"
                                     "[ \"$1\" = analyze ] && exit 0\n"
                                     "echo '{\"type\":\"testDone\",\"testID\":1,\"result\":\"success\",\"hidden\":false,\"skipped\":false}'\n"
                                     "echo '{\"type\":\"done\",\"success\":true}'\n");
    posix::writeFileSynced(sdk + QStringLiteral("/bin/cache/flutter.version.json"), R"({"frameworkVersion":"3.22.0"})");

    AgentTeamSandbox sandbox;
    TeamVerificationController::Options options;
    options.clock = &bench.time;
    options.timers = &bench.time;
    // The launcher is chosen for each task from its network policy. The lambda holds the sandbox
    // by reference, so the sandbox is declared first and outlives the checks.
    TeamVerificationController checks([&sandbox](const TeamTaskSnapshot& task) { return sandbox.launcherFor(task.spec.networkPolicy()); },
                                      bench.teamDirectory(), controller.get(), bench.teamDirectory() + QStringLiteral("/worktrees"), options);
    runTask(checks.restore());
    runTask(checks.verify(Target{run, run.tasks.first()}), std::chrono::seconds(60));
    ASSERT_EQ(checks.attempts().size(), 1);
    const TeamVerification attempt = checks.attempts().first();
    EXPECT_EQ(statesOf(attempt), (QList<TeamCheckState>{TeamCheckState::passed, TeamCheckState::passed, TeamCheckState::noTarget, TeamCheckState::noTarget}))
        << attempt.results().first().toString().toStdString();
    // A contained run numbers its processes from 1 in a namespace of its own, so the recorded id
    // is a small one; a process started directly on the host would have a far higher id.
    EXPECT_LT(posix::readFile(worktree + QStringLiteral("/checked.pid")).trimmed().toInt(), 10) << "not contained";
    EXPECT_FALSE(checks.failed());
    // Closed in order of use: the checks before the team controller they point to, and the sandbox
    // last because its launchers served the checks.
    runTask(checks.close());
    runTask(controller->close());
    runTask(sandbox.close());
    Q_UNUSED(runId);
}

} // namespace
