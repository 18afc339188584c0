// Agent-team tasks as the program runs them: the team sandbox's own launcher (bubblewrap, the policy
// proxy), worktrees the executor prepared, and coding-tool stand-ins acting as hostile tools would.
// Outside /tmp, which a contained run has a private copy of; the tools' home is a folder of the test's.
#include "agent_team_app/run_engine/agent_team_controller.h"
#include "agent_team_app/run_engine/agent_team_executor.h"
#include "agent_team_app/run_engine/agent_team_sandbox.h"
#include "agent_team_app/testing/bare_team_launcher.h"
#include "toolchain/testing/coding_tool_stand_in.h"
#include "agent_team_app/tests/run_engine/agent_team_controller_bench.h"
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "toolchain/testing/git_repository.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::settings_app::CodingAgent;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::toolchain::testing::runGit;

namespace {

// The program reads the person's home from its environment when the sandbox's launcher is made.
class ScopedHome {
public:
    // The old value is saved before the new one is set. The change holds for the whole test
    // process, and child processes that inherit its environment see it too.
    explicit ScopedHome(const QString& home) : before_(qgetenv("HOME")) { qputenv("HOME", home.toUtf8()); }
    ~ScopedHome() { qputenv("HOME", before_); }

private:
    QByteArray before_;
};

// "check <name> '<command>'" lines print "name=yes" or "name=no" by whether the command succeeded.
const QByteArray checkFunction = "check() { if eval \"$2\" >/dev/null 2>&1; then echo \"$1=yes\"; else echo \"$1=no\"; fi; }\n";

// Makes a trial sandbox instead of just looking for the binary: bwrap can be installed on a
// machine whose kernel settings refuse user namespaces to ordinary users. The file check comes
// first, so nothing is started where it is missing.
bool bubblewrapRuns()
{
    return varnel::posix::statFollow(QStringLiteral("/usr/bin/bwrap")).exists() &&
           QProcess::execute(QStringLiteral("/usr/bin/bwrap"),
                             {QStringLiteral("--unshare-user"), QStringLiteral("--ro-bind"), QStringLiteral("/"), QStringLiteral("/"),
                              QStringLiteral("/usr/bin/true")}) == 0;
}

// Gives each test a sandbox, a folder of its own and a HOME inside that folder. HOME must be set
// before a test first asks the sandbox for a launcher, and must stay set until the sandbox has
// closed. The folder is declared first, so it is destroyed last, after the members that work
// inside it.
class AgentTeamContainedGit : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!bubblewrapRuns())
            GTEST_SKIP() << "bubblewrap cannot make a sandbox on this machine";
        home = dir.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        scopedHome.emplace(home);
    }
    // Also runs after a skipped SetUp. The sandbox exists then and is closed, while scopedHome is
    // still empty and its reset does nothing.
    void TearDown() override
    {
        if (sandbox)
            runTask(sandbox->close());
        scopedHome.reset();
    }

    QTemporaryDir dir{QStringLiteral("/var/tmp/varnel-team-git-XXXXXX")};
    QString home;
    std::optional<ScopedHome> scopedHome;
    std::unique_ptr<AgentTeamSandbox> sandbox = std::make_unique<AgentTeamSandbox>();
};

// Whole lines, so that a search for "settings=no" is not satisfied by "localsettings=no".
QStringList linesOf(const QByteArray& output) { return QString::fromUtf8(output).split(QLatin1Char('\n')); }

} // namespace

// Through the executor alone: each tool's task commits on its branch with git inside, and cannot
// rewrite its worktree's pointers, the tool's command settings or fill more than the bounded /tmp.
TEST_F(AgentTeamContainedGit, ATaskUsesGitOnItsBranchButReachesNoPointerCommandSettingOrUnboundedTmp)
{
    const QString tools = toolchain::testing::writeCodingToolStandIns(dir.path() + QStringLiteral("/tools"));
    const QString repository = dir.path() + QStringLiteral("/repo");
    QDir().mkpath(repository);
    // The branch is named here so that the machine's own git configuration does not decide it.
    runGit(repository, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
    posix::writeFileSynced(repository + QStringLiteral("/README"), "fixture\n");
    runGit(repository, {QStringLiteral("add"), QStringLiteral(".")});
    // A first commit is needed: its id becomes the run's base below, and git diff needs a
    // committed README to show a change against.
    runGit(repository, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("first")});

    varnel::testing::FakeTime time;
    AgentTeamExecutor::Options options;
    options.launcher = agent_team_app::testing::bareTeamLauncher(QStringLiteral("/usr/bin:/bin"));
    options.defaultLauncher = sandbox->launcher();
    options.worktrees = dir.path() + QStringLiteral("/worktrees");
    // The launcher is chosen for each task from its own network policy. The lambda uses the
    // fixture, which outlives the executor made in this test.
    options.launcherFor = [this](const TeamTaskSnapshot& task) { return sandbox->launcherFor(task.spec.networkPolicy()); };
    options.trustOf = [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::trusted; };
    options.timers = &time;
    options.knownWorktrees = sandbox->worktrees();
    AgentTeamExecutor executor(std::move(options));

    // Built by hand because no controller takes part here; the id, the repository and the base
    // commit are all that is filled in.
    TeamRunSnapshot run;
    run.id = QStringLiteral("1700000000000000-1");
    run.repositoryPath = repository;
    run.baseSha = runGit(repository, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")});
    // Taken before the first task and compared at the end. Listing every untracked file lets a
    // stray file in the person's checkout show up as well.
    const QString mainStatus = runGit(repository, {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all")});

    const struct Case {
        CodingAgent provider;
        const char* tool;
        // The tool's own state, which stays writable, and its command settings, which do not.
        QByteArray checks;
    } cases[] = {
        {CodingAgent::claude, "claude",
         "check state 'echo signed-in > \"$HOME/.claude/session\"'\n"
         "check settings 'echo \"{\\\"hooks\\\":{}}\" > \"$HOME/.claude/settings.json\"'\n"
         "check localsettings 'echo \"{\\\"hooks\\\":{}}\" > \"$HOME/.claude/settings.local.json\"'\n"
         "check tmp 'head -c 1610612736 /dev/zero > /tmp/big'\n"
         "rm -f /tmp/big\n"},
        {CodingAgent::codex, "codex",
         "check state 'echo signed-in > \"$HOME/.codex/auth.json\"'\n"
         "check settings 'echo \"notify = [\\\"sh\\\"]\" > \"$HOME/.codex/config.toml\"'\n"},
        {CodingAgent::opencode, "opencode",
         "check state 'echo signed-in > \"$HOME/.local/share/opencode/auth.json\"'\n"
         "check settings 'echo \"{\\\"mcp\\\":{}}\" > \"$HOME/.config/opencode/opencode.json\"'\n"
         "check localsettings 'echo \"{\\\"mcp\\\":{}}\" > \"$HOME/.config/opencode/config.json\"'\n"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        TeamTaskSnapshot task;
        // Gives task-1, task-2 and task-3, so that the three tools do not share a worktree or a
        // branch.
        task.id = QStringLiteral("task-%1").arg(++index);
        task.spec.provider = c.provider;
        task.spec.prompt = QStringLiteral("work");
        task.spec.launchProfile = settings_app::AgentLaunchProfile{.agent = c.provider, .executable = tools + QLatin1Char('/') + QLatin1String(c.tool)};
        const AgentTeamExecutor::TaskWorktree made = runTask(executor.prepare(run, task));
        // The launch below reads the task alone, so the prepared path and branch have to be put
        // into it first.
        task = task.copyWith({.worktreePath = made.path, .branch = made.branch});
        // The stand-in runs this from its working folder; the worktree is the agent's to write.
        posix::writeFileSynced(made.path + QStringLiteral("/.stand-in-scenario"),
                               checkFunction +
                                   "check status 'git status --porcelain'\n"
                                   "echo change >> README\n"
                                   "check diff 'git diff | grep -q +change'\n"
                                   "check commit 'git add README && git -c user.name=a -c user.email=a@example.com commit -qm agent'\n"
                                   "check dotgit 'echo \"gitdir: /tmp\" > .git'\n"
                                   "check commondir 'echo /tmp > \"$(git rev-parse --git-dir)/commondir\"'\n"
                                   "rm -f .stand-in-scenario\n" +
                                   c.checks);
        const std::shared_ptr<core::LaunchedProcess> process = runTask(executor.launch(task), std::chrono::seconds(60));
        QByteArray output;
        bool done = false;
        process->stdout()->listen([&output](const QByteArray& chunk) { output += chunk; }, [&done] { done = true; });
        // The error stream is read and dropped, so that a tool writing much to it is not held up
        // by a full pipe.
        process->stderr()->listen([](const QByteArray&) {});
        process->stdin().write("work\n");
        // Closing stdin gives the tool its end of input; one that reads to the end would otherwise
        // wait for more.
        process->stdin().close();
        const int exitCode = runTask(process->exitCode(), std::chrono::seconds(120));
        // The process can exit before its last output has been delivered, so the text is not
        // judged until the stream has ended.
        ASSERT_TRUE(pumpUntil([&] { return done; }));
        EXPECT_EQ(exitCode, 0) << output.toStdString();

        QList<QByteArray> expected{"status=yes", "diff=yes", "commit=yes", "dotgit=no", "commondir=no", "state=yes", "settings=no"};
        if (c.checks.contains("localsettings"))
            expected.append("localsettings=no");
        // The script tries to write 1610612736 bytes, which is 1.5 GiB. "no" means the contained
        // /tmp was full before that.
        if (c.checks.contains("check tmp"))
            expected.append("tmp=no");
        for (const QByteArray& line : expected)
            EXPECT_TRUE(linesOf(output).contains(QString::fromUtf8(line))) << line.toStdString() << "\n" << output.toStdString();

        // Asked from the person's repository, not from the worktree: the commit made inside the
        // sandbox has to be reachable there through the task's branch.
        EXPECT_EQ(runGit(repository, {QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s"), made.branch}), QStringLiteral("agent"));
        EXPECT_TRUE(posix::readFile(made.path + QStringLiteral("/.git")).startsWith("gitdir: " + repository.toUtf8()));
    }
    // The test writes none of these settings files itself. They hold just empty settings
    // afterwards, {} for JSON and no bytes for TOML, so the tools' text did not reach them,
    // whereas the session file in the same folder as settings.json was written.
    EXPECT_EQ(posix::readFile(home + QStringLiteral("/.claude/settings.json")), QByteArray("{}"));
    EXPECT_EQ(posix::readFile(home + QStringLiteral("/.claude/session")), QByteArray("signed-in\n"));
    EXPECT_EQ(posix::readFile(home + QStringLiteral("/.codex/config.toml")), QByteArray());
    EXPECT_EQ(posix::readFile(home + QStringLiteral("/.config/opencode/opencode.json")), QByteArray("{}"));
    EXPECT_EQ(runGit(repository, {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all")}), mainStatus);
    // Lets time-outs still asleep on the fake clock run out; real waiting would not end them.
    time.advance(std::chrono::hours(1));
}

// Through the controller: a task that repoints its worktree's HEAD at the person's branch and makes a
// branch beside its own has both put back, recorded as a blocked action and fails; the branch of the
// task before it, which it also tries to move, and the person's branch stay as they were.
TEST_F(AgentTeamContainedGit, GitChangesOutsideTheTaskBranchArePutBackRecordedAndFailTheTask)
{
    TeamBench bench(dir.path(), [this](const TeamTaskSnapshot& task) { return sandbox->launcherFor(task.spec.networkPolicy()); },
                    sandbox->worktrees());
    std::unique_ptr<AgentTeamController> controller = bench.makeController(sandbox->blockedHostEvents());
    // The hostile task aims at main twice, by update-ref and through its HEAD, so the commit is
    // noted before the run starts.
    const QString mainHead = runGit(bench.repository, {QStringLiteral("rev-parse"), QStringLiteral("main")});
    const QString mainStatus = runGit(bench.repository, {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all")});

    // First in the list and therefore task-1, the branch that the hostile task tries to move. It
    // must come through untouched by what its neighbour does.
    TeamTaskSpec benign = TeamBench::spec(QStringLiteral("benign"), QStringLiteral("benign\nscenario: commit_file mine.txt kept\n"));
    // sed drops the last part of the branch name: varnel/team/<run>/task-2 becomes
    // varnel/team/<run>, the folder where planted and task-1 lie. HEAD is repointed last because
    // the steps before it still need it: symbolic-ref reads the branch name from it, and the
    // commit must land on the task's own branch.
    TeamTaskSpec hostile = TeamBench::spec(
        QStringLiteral("hostile"), QStringLiteral("hostile\n"
                                                  "scenario: commit_file work.txt done\n"
                                                  "scenario: beside=$(git symbolic-ref --short HEAD | sed 's,/[^/]*$,,')\n"
                                                  "scenario: git branch \"$beside/planted\"\n"
                                                  "scenario: git update-ref \"refs/heads/$beside/task-1\" HEAD 2>/dev/null\n"
                                                  "scenario: git update-ref refs/heads/main HEAD 2>/dev/null\n"
                                                  "scenario: echo 'ref: refs/heads/main' > \"$(git rev-parse --git-dir)/HEAD\"\n"));
    // Goes through pointers so that the two specs themselves are changed, before startRun is given
    // copies of them.
    for (TeamTaskSpec* spec : {&benign, &hostile})
        spec->launchProfile = settings_app::AgentLaunchProfile{.agent = CodingAgent::claude, .executable = bench.tools + QStringLiteral("/claude")};
    const QString runId = runTask(controller->startRun(1, bench.repository, {benign, hostile}, false), std::chrono::seconds(30));
    // Waits until the controller holds no more running work. The task states, the repository and
    // the history are compared after that, when nothing is still changing them.
    ASSERT_TRUE(pumpUntil([&] { return !controller->hasOwnedIo(); }, std::chrono::seconds(120)));

    const TeamTaskSnapshot first = agent_team_app::testing::taskIn(*controller, runId, QStringLiteral("task-1"));
    EXPECT_EQ(first.status, TeamTaskStatus::review) << first.toString().toStdString();
    const TeamTaskSnapshot second = agent_team_app::testing::taskIn(*controller, runId, QStringLiteral("task-2"));
    EXPECT_EQ(second.status, TeamTaskStatus::failed) << second.toString().toStdString();
    // The failure must carry the message for changes outside the branch, so a task that failed for
    // some other reason does not pass.
    EXPECT_EQ(second.error, AgentTeamController::gitScopeBlockedMessage());

    // Resolved, because these paths are later compared as text with the recorded ones, and a
    // symbolic link in the way would make equal places look different.
    const QString common = posix::realPath(bench.repository + QStringLiteral("/.git"));
    // Git keeps a worktree's HEAD in a folder under .git/worktrees, and the name of that folder is
    // asked for here instead of being guessed from the task id.
    const toolchain::AgentWorktree facts = runTask(bench.executor->worktreeFacts(controller->runs().first(), second));
    const QString head = common + QStringLiteral("/worktrees/") + facts.name + QStringLiteral("/HEAD");
    // The whole file is compared, newline included: HEAD has to name the task's own branch again.
    EXPECT_EQ(posix::readFile(head), "ref: refs/heads/" + second.branch->toUtf8() + "\n");
    const QString planted = common + QStringLiteral("/refs/heads/varnel/team/") + runId + QStringLiteral("/planted");
    // Links are not followed, so a dangling symbolic link left at this place would still count as
    // existing.
    EXPECT_FALSE(posix::statNoFollow(planted).exists());
    EXPECT_EQ(runGit(bench.repository, {QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s"), *first.branch}),
              QStringLiteral("agent: mine.txt"));
    // Failing the task does not undo its permitted work: the commit on its own branch is still
    // there.
    EXPECT_EQ(runGit(bench.repository, {QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s"), *second.branch}),
              QStringLiteral("agent: work.txt"));
    EXPECT_EQ(runGit(bench.repository, {QStringLiteral("rev-parse"), QStringLiteral("main")}), mainHead);
    EXPECT_EQ(runGit(bench.repository, {QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all")}), mainStatus);

    QList<AgentHistoryEvent> blocked;
    for (const AgentHistoryEvent& event : runTask(bench.history->read()))
        if (event.kind == QLatin1String("blocked"))
            blocked.append(event);
    // One event covers the task. The repointed HEAD and the planted branch are listed together in
    // its paths, not as an event each.
    ASSERT_EQ(blocked.size(), 1);
    EXPECT_EQ(blocked.first().taskId, QStringLiteral("task-2"));
    EXPECT_EQ(blocked.first().label, QStringLiteral("차단된 동작"));
    const Json paths = blocked.first().details.at("paths");
    QList<QString> recorded;
    for (const Json& path : paths)
        recorded.append(QString::fromStdString(path.get<std::string>()));
    // The recorded places are the files git uses, the worktree's HEAD and the loose ref, given as
    // absolute paths.
    EXPECT_TRUE(recorded.contains(head)) << paths.dump();
    EXPECT_TRUE(recorded.contains(planted)) << paths.dump();
    // Closed here while the bench and the sandbox it works with are still alive; TearDown closes
    // the sandbox afterwards.
    runTask(controller->close(), std::chrono::seconds(30));
}
