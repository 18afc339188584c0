#include "agent_team_app/run_engine/agent_team_executor.h"

#include "agent_team_app/run_engine/agent_team_sandbox.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "toolchain/testing/coding_tool_stand_in.h"
#include "agent_team_app/testing/recording_team_launcher.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/domain/restricted_launch_refused.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "toolchain/testing/git_repository.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::settings_app::CodingAgent;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::toolchain::testing::runGit;

namespace {

// Shared between the stream listeners and the waiting test. The output is complete only once done
// is set, which happens in the end-of-stream callback.
struct Collected {
    QByteArray stdout;
    bool done = false;
};

// Two recorders keep the kinds of launch apart: scoped sees the launches made for a task, probes
// sees what goes through the default launcher, such as the help probe. Counts on one are not
// disturbed by the other.
class AgentTeamExecutorLaunchTest : public ::testing::Test {
protected:
    AgentTeamExecutorLaunchTest()
    {
        tools = toolchain::testing::writeCodingToolStandIns(dir.path() + QStringLiteral("/tools"));
        repository = dir.path() + QStringLiteral("/repo");
        QDir().mkpath(repository);
        runGit(repository, {QStringLiteral("init"), QStringLiteral("-q")});
        posix::writeFileSynced(repository + QStringLiteral("/README"), "fixture\n");
        runGit(repository, {QStringLiteral("add"), QStringLiteral(".")});
        // task() uses HEAD as the run's base, so the repository needs a commit before the first
        // task is prepared.
        runGit(repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")});
        const QString path = tools + QStringLiteral(":/usr/bin:/bin");
        scoped = std::make_shared<agent_team_app::testing::RecordingTeamLauncher>(agent_team_app::testing::bareTeamLauncher(path));
        probes = std::make_shared<agent_team_app::testing::RecordingTeamLauncher>(agent_team_app::testing::bareTeamLauncher(path));
        // Comes last because makeExecutor() copies the probes pointer and the worktrees path into
        // the options at once.
        executor = makeExecutor(core::WorkspaceTrust::trusted);
    }
    // Timers that are still waiting fall due here, while the executor and the launchers exist;
    // members are destroyed only after this body.
    ~AgentTeamExecutorLaunchTest() override { time.advance(std::chrono::hours(1)); }

    std::unique_ptr<AgentTeamExecutor> makeExecutor(core::WorkspaceTrust trust)
    {
        AgentTeamExecutor::Options options;
        // This launcher is not a recorder and its path leaves out the tools folder, so what goes
        // through it shows up in neither list of requests.
        options.launcher = agent_team_app::testing::bareTeamLauncher(QStringLiteral("/usr/bin:/bin"));
        options.defaultLauncher = probes;
        options.worktrees = dir.path() + QStringLiteral("/worktrees");
        options.launcherFor = [this](const TeamTaskSnapshot&) { return scoped; };
        // Gives the same answer for every repository. A test that needs another level of trust
        // builds a new executor.
        options.trustOf = [trust](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return trust; };
        options.timers = &time;
        return std::make_unique<AgentTeamExecutor>(std::move(options));
    }
    TeamTaskSnapshot task(CodingAgent provider, const QString& prompt, const QString& id = QStringLiteral("task-1"))
    {
        TeamRunSnapshot run;
        // The run id is fixed, so tasks within one test need ids of their own to get separate
        // worktrees and branches.
        run.id = QStringLiteral("1700000000000000-1");
        run.repositoryPath = repository;
        run.baseSha = runGit(repository, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
        TeamTaskSnapshot snapshot;
        snapshot.id = id;
        snapshot.spec.prompt = prompt;
        snapshot.spec.provider = provider;
        const AgentTeamExecutor::TaskWorktree made = runTask(executor->prepare(run, snapshot));
        // launch() refuses a task without a worktree path, so what prepare() made is copied into
        // the snapshot that the tests use.
        return snapshot.copyWith({.worktreePath = made.path, .branch = made.branch});
    }
    // Starts the task headless, writes the prompt and reads its output to the end.
    std::pair<QString, int> runHeadless(const TeamTaskSnapshot& t)
    {
        const std::shared_ptr<core::LaunchedProcess> process = runTask(executor->launch(t));
        auto collected = std::make_shared<Collected>();
        // The callbacks share ownership of the buffer, so it stays valid even if a stream outlives
        // this function, for example when the wait for the exit code throws.
        process->stdout()->listen([collected](const QByteArray& chunk) { collected->stdout += chunk; }, [collected] { collected->done = true; });
        process->stderr()->listen([](const QByteArray&) {});
        process->stdin().write(t.spec.prompt.toUtf8());
        // Closing marks the end of the prompt; a tool that reads its standard input to the end
        // would otherwise keep waiting.
        process->stdin().close();
        const int exitCode = runTask(process->exitCode(), std::chrono::seconds(30));
        // The exit code and the end of the output arrive separately, so the process may be over
        // before its last chunk has been read. Judging the text without this wait could see JSON
        // that is cut short.
        EXPECT_TRUE(pumpUntil([&] { return collected->done; }));
        return {QString::fromUtf8(collected->stdout), exitCode};
    }

    QTemporaryDir dir;
    QString tools;
    QString repository;
    varnel::testing::FakeTime time;
    std::shared_ptr<agent_team_app::testing::RecordingTeamLauncher> scoped;
    std::shared_ptr<agent_team_app::testing::RecordingTeamLauncher> probes;
    std::unique_ptr<AgentTeamExecutor> executor;
};

TEST_F(AgentTeamExecutorLaunchTest, HeadlessRunsReadThePromptAndAreJudged)
{
    struct Case {
        CodingAgent provider;
        QString prompt;
        std::optional<QString> error;
    };
    // The last two cases fail for different reasons. Exit code 4 is reported by its number, giving
    // a text that ends in 4. In the last case the error is about the output, so a tool that exits
    // normally still has to produce JSON that can be read.
    const QList<Case> cases = {
        {CodingAgent::claude, QStringLiteral("고쳐 주세요"), std::nullopt},
        {CodingAgent::codex, QStringLiteral("fix it"), std::nullopt},
        {CodingAgent::opencode, QStringLiteral("fix it"), std::nullopt},
        {CodingAgent::codex, QStringLiteral("fail\nscenario: exit_code=4"), QStringLiteral("에이전트 종료 코드: 4")},
        {CodingAgent::claude, QStringLiteral("noise\nscenario: echo not json"), QStringLiteral("에이전트 JSON 결과를 확인할 수 없습니다.")},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The index is raised before use, so the cases run as task-1 to task-5 and the committing
        // task below can take task-9 without a clash.
        const TeamTaskSnapshot t = task(c.provider, c.prompt, QStringLiteral("task-%1").arg(++index));
        const auto [output, exitCode] = runHeadless(t);
        EXPECT_EQ(AgentTeamExecutor::resultError(c.provider, output, exitCode), c.error) << output.toStdString();
        // One task is launched per turn and has finished by now, so the newest request belongs to
        // this case.
        const core::ProcessLaunchRequest& request = scoped->requests.last();
        // These tasks have no launch profile, so the executable is the provider's plain name and
        // is found through the launcher's path.
        EXPECT_EQ(request.executable, QString::fromLatin1(c.provider == CodingAgent::claude ? "claude" : c.provider == CodingAgent::codex ? "codex" : "opencode"));
        EXPECT_EQ(request.profile, core::SandboxProfile::agent);
        EXPECT_EQ(request.workingDirectory, t.worktreePath);
        EXPECT_FALSE(request.terminal);
        // A headless launch adds no variables; the colour settings checked in the terminal test
        // belong to that way of starting only.
        EXPECT_TRUE(request.environment.isEmpty());
    }
    // A scenario's commit lands on the task's branch.
    const TeamTaskSnapshot committing = task(CodingAgent::codex, QStringLiteral("commit\nscenario: commit_file src/a.txt done"), QStringLiteral("task-9"));
    EXPECT_EQ(runHeadless(committing).second, 0);
    // Worktrees share their branches with the main repository, so the file can be read from there
    // by branch and path without a checkout.
    EXPECT_EQ(runGit(repository, {QStringLiteral("show"), *committing.branch + QStringLiteral(":src/a.txt")}), QStringLiteral("done"));
    // The prompt came from standard input, not from the command line.
    EXPECT_FALSE(scoped->requests.first().arguments.contains(QStringLiteral("고쳐 주세요")));
}

TEST_F(AgentTeamExecutorLaunchTest, RefusesWithoutAWorktreeAndOpencodeWhenUntrusted)
{
    TeamTaskSnapshot bare;
    bare.id = QStringLiteral("task-9");
    try {
        // The snapshot never went through prepare(), so it has no worktree path, and the launch
        // must stop there instead of running the tool in some other folder.
        runTask(executor->launch(bare));
        FAIL();
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("작업 폴더가 없어 에이전트를 실행하지 않았습니다."));
    }
    // Replaced before task() is called, so the same untrusted executor prepares the worktree and
    // then refuses. Preparing is still allowed; only the launch is not.
    executor = makeExecutor(core::WorkspaceTrust::untrusted);
    const TeamTaskSnapshot t = task(CodingAgent::opencode, QStringLiteral("x"));
    EXPECT_THROW(runTask(executor->launch(t)), core::RestrictedLaunchRefused);
    EXPECT_THROW(runTask(executor->launchTerminal(t)), core::RestrictedLaunchRefused);
    // Covers all three attempts above: each was turned down before a request reached the task's
    // launcher, headless or terminal.
    EXPECT_TRUE(scoped->requests.isEmpty());
    EXPECT_TRUE(scoped->ptyRequests.isEmpty());
}

TEST_F(AgentTeamExecutorLaunchTest, InteractiveRunShowsColourTakesInputAndExits)
{
    const TeamTaskSnapshot t = task(CodingAgent::claude, QStringLiteral("화면에서 작업"));
    std::unique_ptr<terminal::VarnelXtermSession> session = runTask(executor->launchTerminal(t));
    // The prompt ("> ") is printed after the scenario ran: the tool now waits for its line.
    ASSERT_TRUE(pumpUntil([&] { return session->terminal().lineText(1).startsWith(QLatin1Char('>')); }))
        << session->terminal().text().toStdString();
    EXPECT_TRUE(session->terminal().text().contains(QStringLiteral("claude 화면에서 작업")));
    const terminal::TerminalCell first = session->terminal().cellAt(0, 0);
    EXPECT_EQ(first.text, QStringLiteral("c"));
    EXPECT_NE(first.foreground.kind, terminal::TerminalCellColor::Kind::defaultColor);
    EXPECT_TRUE(first.bold);
    // A carriage return is what the Enter key sends in a terminal. The tool reads the line, echoes
    // it after "got:" and exits with the number in it.
    session->backend()->write(QStringLiteral("exit 7\r"));
    ASSERT_TRUE(pumpUntil([&] { return session->exitCode().has_value(); }));
    EXPECT_EQ(session->exitCode(), 7);
    EXPECT_TRUE(session->terminal().text().contains(QStringLiteral("got: exit 7")));

    const core::PtyLaunchRequest& pty = scoped->ptyRequests.last();
    // The size the executor asks for by itself, as the test passes none.
    EXPECT_EQ(pty.rows, 40);
    EXPECT_EQ(pty.columns, 120);
    EXPECT_FALSE(pty.loginShell);
    EXPECT_TRUE(pty.request.terminal);
    // In a terminal, standard input belongs to the user, so the prompt travels as an argument,
    // unlike in a headless run.
    EXPECT_EQ(pty.request.arguments.last(), QStringLiteral("화면에서 작업"));
    EXPECT_EQ(pty.request.environment.value(QStringLiteral("TERM")), QStringLiteral("xterm-256color"));
    EXPECT_EQ(pty.request.environment.value(QStringLiteral("FORCE_COLOR")), QStringLiteral("3"));
    EXPECT_EQ(pty.request.environment.value(QStringLiteral("CLICOLOR_FORCE")), QStringLiteral("1"));
    // Recorded while a claude task went all the way through a terminal launch, so the probe is
    // skipped for it and not merely answered from memory.
    EXPECT_TRUE(probes->requests.isEmpty()) << "only codex is probed";
    runTask(session->dispose());
}

TEST_F(AgentTeamExecutorLaunchTest, TheHelpProbeRunsOnceForConcurrentCodexLaunches)
{
    QFile::link(QStringLiteral("coding-tool-stand-in"), tools + QStringLiteral("/codex.no-daemon"));
    const TeamTaskSnapshot one = task(CodingAgent::codex, QStringLiteral("one\nscenario: exit_code=0"), QStringLiteral("task-1"));
    const TeamTaskSnapshot two = task(CodingAgent::codex, QStringLiteral("two"), QStringLiteral("task-2"));
    // Both launches are begun before either is awaited, so the second one asks while the probe of
    // the first may still be under way. It must share that probe instead of starting its own.
    QCoro::Task<std::unique_ptr<terminal::VarnelXtermSession>> first = executor->launchTerminal(one);
    QCoro::Task<std::unique_ptr<terminal::VarnelXtermSession>> second = executor->launchTerminal(two);
    std::unique_ptr<terminal::VarnelXtermSession> a = runTask(std::move(first));
    std::unique_ptr<terminal::VarnelXtermSession> b = runTask(std::move(second));
    ASSERT_EQ(probes->requests.size(), 1);
    EXPECT_EQ(probes->requests.first().arguments, QList<QString>{QStringLiteral("--help")});
    EXPECT_EQ(probes->requests.first().profile, core::SandboxProfile::agent);
    // The probe asks about the command and not about a task, so it is given no worktree to run in.
    EXPECT_EQ(probes->requests.first().workingDirectory, std::nullopt);
    // Both terminals get the option, so the launch that did not start the probe received its
    // answer too. It stands first, ahead of the prompt.
    for (const core::PtyLaunchRequest& pty : scoped->ptyRequests)
        EXPECT_EQ(pty.request.arguments.first(), QStringLiteral("--no-daemon"));
    for (terminal::VarnelXtermSession* session : {a.get(), b.get()}) {
        session->backend()->write(QStringLiteral("exit 0\r"));
        ASSERT_TRUE(pumpUntil([&] { return session->exitCode().has_value(); }));
        runTask(session->dispose());
    }
}

TEST_F(AgentTeamExecutorLaunchTest, TheHelpProbeAnswersFalseOnAnyProblem)
{
    // A help that never ends, a missing command, and a help without the option.
    toolchain::testing::writeStandIn(tools + QStringLiteral("/slow-codex"), "[ \"$1\" = --help ] && exec sleep 30\nread -r line\n");
    // Set advance for a command whose help hangs; the other two answer or fail without any time
    // passing.
    struct Case {
        QString command;
        bool advance;
    };
    int index = 0;
    // The three commands differ, and each turn expects one more probe. slow-codex sleeps only when
    // asked for help; started normally it reads one line and ends, so its terminal can be closed
    // like the others.
    for (const Case& c : {Case{tools + QStringLiteral("/slow-codex"), true}, Case{dir.path() + QStringLiteral("/missing"), false},
                          Case{QStringLiteral("codex"), false}}) {
        TeamTaskSnapshot t = task(CodingAgent::codex, QStringLiteral("p"), QStringLiteral("task-%1").arg(++index));
        // The profile replaces the provider's plain name with this command, for the probe and for
        // the launch.
        t.spec.launchProfile = settings_app::AgentLaunchProfile{.agent = CodingAgent::codex, .executable = c.command};
        QCoro::Task<std::unique_ptr<terminal::VarnelXtermSession>> launching = executor->launchTerminal(t);
        if (c.advance) {
            // The time-out starts once the probe runs; until the terminal starts, time keeps passing.
            ASSERT_TRUE(pumpUntil([&] {
                // Advanced on every turn of the wait, because a single step could come before the
                // probe has set its timer and would then have no effect.
                time.advance(AgentTeamExecutor::probeTimeout);
                return scoped->ptyRequests.size() == index;
            }));
        }
        try {
            std::unique_ptr<terminal::VarnelXtermSession> session = runTask(std::move(launching));
            session->backend()->write(QStringLiteral("exit 0\r"));
            ASSERT_TRUE(pumpUntil([&] { return session->exitCode().has_value(); }));
            runTask(session->dispose());
        } catch (const VarnelError&) {
            // The missing command cannot start in the terminal either; only its arguments matter here.
        }
        // Grows by one each turn: 1, 2, 3. All three are codex tasks, so an answer is kept for its
        // command and not for the provider.
        ASSERT_EQ(probes->requests.size(), index);
    }
    for (const core::PtyLaunchRequest& pty : scoped->ptyRequests)
        EXPECT_FALSE(pty.request.arguments.contains(QStringLiteral("--no-daemon"))) << pty.toString().toStdString();
    // Even the missing command got as far as a terminal request. A probe that fails only drops the
    // option; it does not stop the launch.
    EXPECT_EQ(scoped->ptyRequests.size(), 3);
}

// Tasks through the team sandbox's own launcher: bubblewrap, with the egress proxy as the only way
// out. Outside /tmp: a contained run has a private /tmp of its own.
class AgentTeamExecutorContained : public ::testing::Test {
protected:
    // Unlike the other fixture, this one makes no commit, so that a test can first add files to
    // the repository and have prepared() commit them.
    AgentTeamExecutorContained() : dir(QStringLiteral("/var/tmp/varnel-executor-XXXXXX"))
    {
        tools = toolchain::testing::writeCodingToolStandIns(dir.path() + QStringLiteral("/tools"));
        repository = dir.path() + QStringLiteral("/repo");
        QDir().mkpath(repository);
        runGit(repository, {QStringLiteral("init"), QStringLiteral("-q")});
        AgentTeamExecutor::Options options;
        options.launcher = agent_team_app::testing::bareTeamLauncher(QStringLiteral("/usr/bin:/bin"));
        options.defaultLauncher = sandbox.launcher();
        options.worktrees = dir.path() + QStringLiteral("/worktrees");
        // The launcher is chosen per task from its network policy, so each launch is contained
        // under the rules of its own spec.
        options.launcherFor = [this](const TeamTaskSnapshot& task) { return sandbox.launcherFor(task.spec.networkPolicy()); };
        options.trustOf = [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::trusted; };
        options.timers = &time;
        executor = std::make_unique<AgentTeamExecutor>(std::move(options));
    }
    void TearDown() override
    {
        // Closed first, while the executor still exists; the time then moves on so that timers
        // which are still waiting can fall due.
        runTask(sandbox.close());
        time.advance(std::chrono::hours(1));
    }

    // Commits the fixture's files and prepares task-1 of a run for the stand-in called `provider`.
    TeamTaskSnapshot prepared(CodingAgent provider, const QString& prompt, const QString& tool)
    {
        // git refuses a commit with nothing in it, so the test must have written at least one file
        // before it calls this.
        runGit(repository, {QStringLiteral("add"), QStringLiteral(".")});
        runGit(repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")});
        TeamRunSnapshot run;
        run.id = QStringLiteral("1700000000000000-1");
        run.repositoryPath = repository;
        run.baseSha = runGit(repository, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
        TeamTaskSnapshot task;
        task.id = QStringLiteral("task-1");
        task.spec.provider = provider;
        task.spec.prompt = prompt;
        // The tool is named by its full path, so finding it does not depend on which folders the
        // sandbox searches.
        task.spec.launchProfile = settings_app::AgentLaunchProfile{.agent = provider, .executable = tools + QLatin1Char('/') + tool};
        const AgentTeamExecutor::TaskWorktree made = runTask(executor->prepare(run, task));
        return task.copyWith({.worktreePath = made.path, .branch = made.branch});
    }
    // Starts it headless with its prompt on standard input.
    std::shared_ptr<core::LaunchedProcess> launch(const TeamTaskSnapshot& task, std::shared_ptr<Collected> output)
    {
        const std::shared_ptr<core::LaunchedProcess> process = runTask(executor->launch(task), std::chrono::seconds(30));
        // The caller keeps the same buffer and waits for done itself; the process is returned
        // while still running, so a test can also kill it.
        process->stdout()->listen([output](const QByteArray& chunk) { output->stdout += chunk; }, [output] { output->done = true; });
        process->stderr()->listen([](const QByteArray&) {});
        process->stdin().write(task.spec.prompt.toUtf8());
        process->stdin().close();
        return process;
    }

    QTemporaryDir dir;
    QString tools;
    QString repository;
    varnel::testing::FakeTime time;
    // Declared before the executor, so it is destroyed after it: the executor holds a launcher and
    // a callback that come from this object.
    AgentTeamSandbox sandbox;
    std::unique_ptr<AgentTeamExecutor> executor;
};

// The stand-in runs in a process namespace of its own, reads the prompt from standard input and its
// JSON is judged.
TEST_F(AgentTeamExecutorContained, HeadlessToolRunsContainedAndIsJudged)
{
    // The scenario travels in the repository: the launcher passes no variable of the test's.
    posix::writeFileSynced(repository + QStringLiteral("/.stand-in-scenario"), "echo $$ > pid.txt\n");
    // The scenario file was written before this call, which commits it, and so it is present in
    // the worktree made from that commit.
    const TeamTaskSnapshot task = prepared(CodingAgent::claude, QStringLiteral("격리된 작업"), QStringLiteral("claude"));
    auto output = std::make_shared<Collected>();
    const std::shared_ptr<core::LaunchedProcess> process = launch(task, output);
    const int exitCode = runTask(process->exitCode(), std::chrono::seconds(30));
    ASSERT_TRUE(pumpUntil([&] { return output->done; }));
    const QString text = QString::fromUtf8(output->stdout);
    EXPECT_EQ(AgentTeamExecutor::resultError(CodingAgent::claude, text, exitCode), std::nullopt) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("격리된 작업"))) << "the prompt came from standard input";
    // The shell wrote its own process id as it sees it. In a new process namespace the numbers
    // start again from 1, so a contained shell gets a very small one, while on the host such low
    // numbers belong to early system processes.
    EXPECT_LT(posix::readFile(*task.worktreePath + QStringLiteral("/pid.txt")).trimmed().toInt(), 10) << "not contained";
}

// A tool that ignores SIGTERM and leaves a grandchild behind cannot outlive its kill: the whole
// sandbox ends with it.
TEST_F(AgentTeamExecutorContained, KillEndsAToolThatIgnoresTerminationAndItsGrandchild)
{
    posix::writeFileSynced(repository + QStringLiteral("/README"), "fixture\n");
    const TeamTaskSnapshot task =
        prepared(CodingAgent::codex, QStringLiteral("stubborn\nscenario: ignore_term; leave_grandchild; write_file src/a.txt done; touch ready; sleep 300"),
                 QStringLiteral("codex"));
    const std::shared_ptr<core::LaunchedProcess> process = launch(task, std::make_shared<Collected>());
    const QString path = *task.worktreePath;
    // The scenario touches ready after it has set up the ignored signal, the grandchild and the
    // file, so the kill below cannot come too early to test them.
    ASSERT_TRUE(pumpUntil([&] { return QFileInfo::exists(path + QStringLiteral("/ready")); }, std::chrono::seconds(30)));
    EXPECT_EQ(posix::readFile(path + QStringLiteral("/src/a.txt")), QByteArray("done\n"));
    // The processes whose working folder is the worktree.
    const QString worktree = posix::realPath(path);
    // Looks from the host, where processes inside the sandbox are visible too. The cwd link shows
    // a resolved path, so it is compared with the real path of the worktree.
    const auto holders = [&worktree] {
        int count = 0;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            // Names in /proc that are not numbers, such as self, turn into 0 and are skipped.
            if (pid.toInt() > 0 && QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/cwd")).symLinkTarget() == worktree)
                ++count;
        }
        return count;
    };
    // The tool, its shell and the grandchild all work in the worktree.
    EXPECT_GE(holders(), 2);
    // Sent to the process the launcher returned, not to the tool or its grandchild one by one; the
    // count of holders at the end shows whether it reached them all.
    process->kill();
    const int exitCode = runTask(process->exitCode(), std::chrono::seconds(30));
    EXPECT_NE(exitCode, 0);
    // The output is empty here and yet the error names the exit code, so a non-zero code is judged
    // before the JSON. With code 137, for example, the text would end in 137.
    EXPECT_EQ(AgentTeamExecutor::resultError(CodingAgent::codex, QString(), exitCode), QStringLiteral("에이전트 종료 코드: ") + QString::number(exitCode));
    // Nothing of the sandbox is left.
    EXPECT_TRUE(pumpUntil([&] { return holders() == 0; }, std::chrono::seconds(10)));
}

} // namespace
