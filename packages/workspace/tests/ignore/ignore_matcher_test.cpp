/*
 * Tests the matcher that tells which entries of a folder are ignored. Opening it picks a mode: the
 * root `.gitignore` alone where there is no repository, git itself where git accepts the folder,
 * and the root file as a fallback where a `.git` is present but unusable. Answers are kept per
 * folder until `invalidate()`, which also has the rules read anew. Most tests run real git or a
 * shell script in its place through a launcher that records its requests, and the fake clock
 * drives the time limit. Unreadable rules, a timeout or a failing git lead to nothing being
 * hidden, while a launch that is refused reaches the caller as an error.
 */
#include "workspace/ignore/ignore_matcher.h"

#include "base/failures.h"
#include "core/contract/process_start_error.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/tests/support/child_process_launcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

namespace varnel::workspace {
namespace {

using testing::ChildProcessLauncher;
using testing::PathPrefix;
using testing::writeScript;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

QSet<QString> set(std::initializer_list<const char*> items)
{
    QSet<QString> out;
    for (const char* item : items)
        out.insert(QString::fromUtf8(item));
    return out;
}

class IgnoreMatcherTest : public varnel::testing::WorkspaceTest {
protected:
    std::shared_ptr<IgnoreMatcher> open() { return runTask(IgnoreMatcher::open(launcher, workspace.root(), time)); }

    // Paths that are folders must be named in the second set as well, since a rule such as
    // `build/` applies to folders only.
    QSet<QString> ask(IgnoreMatcher& matcher, QList<QString> paths, QSet<QString> directories = {})
    {
        return runTask(matcher.ignoredAmong(std::move(paths), std::move(directories)));
    }

    // A failed `ASSERT` returns from this helper alone, so the calling test records the failure
    // but runs on.
    void git(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(workspace.root());
        process.start(QStringLiteral("git"), arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    std::shared_ptr<ChildProcessLauncher> launcher = std::make_shared<ChildProcessLauncher>();
    varnel::testing::FakeTime time;
};

TEST_F(IgnoreMatcherTest, WithoutGitTheRootRulesDecideAndAreCachedPerFolder)
{
    workspace.write(QStringLiteral(".gitignore"), "*.log\n!keep.log\nbuild/\n[]\n");
    const auto matcher = open();
    EXPECT_EQ(matcher->mode(), IgnoreMode::fileRules);
    // Without a `.git` in the folder, no process is started even to ask.
    EXPECT_TRUE(launcher->requests.isEmpty());

    // `a/build` is hidden because it is passed as a folder, and `a/keep.log` is spared because the
    // later `!keep.log` wins over `*.log`.
    EXPECT_EQ(ask(*matcher, {"a/x.log", "a/keep.log", "a/build", "a/b"}, {"a/build"}), set({"a/x.log", "a/build"}));
    EXPECT_EQ(ask(*matcher, {}), QSet<QString>{});

    // The answer for "a" and the rules stand, whatever the files now say, until invalidated.
    workspace.write(QStringLiteral(".gitignore"), "*.txt\n");
    // The set returned is the one kept for folder `a`, not cut down to the paths asked, so it
    // holds names that this call never mentioned.
    EXPECT_EQ(ask(*matcher, {"a/new.txt"}), set({"a/x.log", "a/build"}));
    // The top folder has no kept answer, so this one is worked out now, yet with the rules read at
    // opening: `top.log` is hidden and `top.txt` is not.
    EXPECT_EQ(ask(*matcher, {"top.txt", "top.log"}), set({"top.log"}));
    runTask(matcher->invalidate());
    EXPECT_EQ(ask(*matcher, {"a/new.txt", "a/x.log"}), set({"a/new.txt"}));
}

TEST_F(IgnoreMatcherTest, UnreadableRulesHideNothing)
{
    // The bytes `\xff\xfe` are not UTF-8. The file is then dropped as a whole, including its valid
    // `*.log` line.
    workspace.write(QStringLiteral(".gitignore"), "*.log\n\xff\xfe\n");
    auto matcher = open();
    EXPECT_TRUE(matcher->rules().isEmpty());
    EXPECT_EQ(ask(*matcher, {"x.log"}), QSet<QString>{});

    // A folder named `.gitignore` exists but cannot be read as a file; opening the matcher must
    // survive that too.
    QDir().mkpath(workspace.path(QStringLiteral("other/.gitignore")));
    auto folderRules = runTask(IgnoreMatcher::open(launcher, workspace.path(QStringLiteral("other")), time));
    EXPECT_TRUE(folderRules->rules().isEmpty());
}

TEST_F(IgnoreMatcherTest, GitWorkTreeAnswersThroughGit)
{
    git({"init", "-q"});
    workspace.write(QStringLiteral(".gitignore"), "*.log\n");
    workspace.write(QStringLiteral("src/.gitignore"), "gen/\n");
    workspace.write(QStringLiteral("src/gen/a.c"), "a");
    workspace.write(QStringLiteral("src/a.log"), "a");
    workspace.write(QStringLiteral("src/main.c"), "m");
    workspace.write(QStringLiteral("src/name with space.c"), "m");

    const auto matcher = open();
    ASSERT_EQ(matcher->mode(), IgnoreMode::gitAuthoritative);
    // The first request is the probe that chooses the mode. `core.fsmonitor=false` keeps git from
    // running a file system monitor that the repository's own settings may name.
    const auto probe = launcher->requests.first();
    EXPECT_EQ(probe.arguments, (QList<QString>{"-c", "core.fsmonitor=false", "rev-parse", "--is-inside-work-tree"}));
    EXPECT_EQ(probe.workingDirectory, QDir::cleanPath(workspace.root()));

    // The nested .gitignore only git reads.
    const QList<QString> entries{"src/gen", "src/.gitignore", "src/a.log", "src/main.c", "src/name with space.c"};
    EXPECT_EQ(ask(*matcher, entries, {"src/gen"}), set({"src/gen", "src/a.log"}));
    EXPECT_EQ(launcher->requests.last().arguments,
              (QList<QString>{"-c", "core.fsmonitor=false", "check-ignore", "--stdin", "-z"}));
    // The count is taken here so that the repeated question below can be shown to start no further
    // process.
    const auto asked = launcher->requests.size();

    workspace.write(QStringLiteral("src/.gitignore"), "*.c\n");
    EXPECT_EQ(ask(*matcher, entries, {"src/gen"}), set({"src/gen", "src/a.log"}));
    EXPECT_EQ(launcher->requests.size(), asked);
    runTask(matcher->invalidate());
    // With `gen/` replaced by `*.c`, the folder `src/gen` is no longer ignored, while `*.log`
    // still comes from the root file. The name with blanks comes back whole because `-z` separates
    // names by NUL.
    EXPECT_EQ(ask(*matcher, entries, {"src/gen"}), set({"src/a.log", "src/main.c", "src/name with space.c"}));
    // When no path is ignored `check-ignore` exits with 1, which has to be read as an empty answer
    // and not as a failure.
    EXPECT_EQ(ask(*matcher, {"README"}), QSet<QString>{});
}

TEST_F(IgnoreMatcherTest, UnusableGitFallsBackToTheRootFile)
{
    // A `.git` file that points to a missing folder makes git fail. The mode then differs from
    // that of a folder without `.git`, though the root rules decide in both.
    workspace.write(QStringLiteral(".git"), "gitdir: /nowhere\n");
    workspace.write(QStringLiteral(".gitignore"), "*.log\n");
    const auto matcher = open();
    EXPECT_EQ(matcher->mode(), IgnoreMode::fileRulesFallback);
    EXPECT_EQ(ask(*matcher, {"x.log", "y"}), set({"x.log"}));
}

// Puts a shell script named `git` in front of the real one. Subclasses set `checkIgnore` in their
// constructors, which run before `SetUp` writes the script, so the text is in place by then.
class StandInGitTest : public IgnoreMatcherTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(workspace.path(QStringLiteral(".git")));
        // The script exits with 99 unless the monitor setting comes first, and it answers the
        // probe with a bare exit 0. Any other command runs the subclass's `checkIgnore` text.
        writeScript(bin.path() + QStringLiteral("/git"),
                    "[ \"$1 $2\" = \"-c core.fsmonitor=false\" ] || exit 99\n"
                    "case \"$3\" in rev-parse) exit 0;; esac\n" + checkIgnore + "\n");
    }

    QByteArray checkIgnore;
    QTemporaryDir bin;
    // Must stay below `bin`, as members are initialised in the order of their declaration and this
    // one takes its path.
    PathPrefix path{bin.path()};
};

class HangingGitTest : public StandInGitTest {
protected:
    // `exec` turns the shell into `sleep` under the same process id, so the id written to the file
    // is that of the process which has to die.
    HangingGitTest() { checkIgnore = "echo $$ > \"" + QFile::encodeName(bin.path()) + "/pid\"; exec sleep 30"; }
};

TEST_F(HangingGitTest, TimedOutCheckIgnoreIsKilledAndHidesNothing)
{
    const auto matcher = open();
    ASSERT_EQ(matcher->mode(), IgnoreMode::gitAuthoritative);
    // The marker value shows later that an empty answer was really assigned and is not just the
    // initial state.
    QSet<QString> answer{"unset"};
    bool done = false;
    // The lambda captures nothing: its closure is gone at the end of this statement while the
    // coroutine is still suspended, so captured values would dangle. Parameters live in the
    // coroutine frame, and the two references point to locals of the test, which outlive it.
    auto asking = [](std::shared_ptr<IgnoreMatcher> m, QList<QString> paths, QSet<QString>& out, bool& finished) -> QCoro::Task<void> {
        out = co_await m->ignoredAmong(paths, QSet<QString>());
        finished = true;
    }(matcher, QList<QString>{"a", "b"}, answer, done);
    const QString pidFile = bin.path() + QStringLiteral("/pid");
    // The shell creates the file before `echo` fills it, so its existence alone is not enough to
    // read an id.
    ASSERT_TRUE(pumpUntil([&] { return QFile::exists(pidFile) && QFile(pidFile).size() > 0; }));
    QFile file(pidFile);
    file.open(QIODevice::ReadOnly);
    const pid_t pid = file.readAll().trimmed().toInt();

    // The limit passes on the fake clock, long before the script's 30 real seconds are over.
    time.advance(std::chrono::seconds(5));
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(answer, QSet<QString>{});
    // Signal 0 sends nothing and only asks whether the process exists. A killed child that has not
    // been waited for still counts as existing, so this also needs it to be reaped.
    EXPECT_TRUE(pumpUntil([&] { return ::kill(pid, 0) != 0; }));
    // The empty answer is kept for the folder.
    EXPECT_EQ(ask(*matcher, {"a"}), QSet<QString>{});
}

class FailingGitTest : public StandInGitTest {
protected:
    // The script prints `a` as ignored and then exits with 128. Output that came before a failure
    // must not be used.
    FailingGitTest() { checkIgnore = "printf 'a\\0'; exit 128"; }
};

TEST_F(FailingGitTest, ExitAboveOneHidesNothing)
{
    const auto matcher = open();
    EXPECT_EQ(ask(*matcher, {"a", "b"}), QSet<QString>{});
}

class RefusingLauncher final : public ChildProcessLauncher {
public:
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override
    {
        ++starts;
        throw core::ProcessStartError(request.executable, request.arguments, QStringLiteral("refused"));
        // Never reached, but `co_return` is what makes this function a coroutine. The exception is
        // then kept in the task and appears when it is awaited, not at the call.
        co_return std::shared_ptr<core::LaunchedProcess>();
    }
    int starts = 0;
};

TEST_F(IgnoreMatcherTest, RefusedStartPropagatesAndIsNotCached)
{
    git({"init", "-q"});
    auto refusing = std::make_shared<RefusingLauncher>();
    const auto matcher = runTask(IgnoreMatcher::open(refusing, workspace.root(), time));
    ASSERT_EQ(matcher->mode(), IgnoreMode::gitAuthoritative);
    EXPECT_THROW(ask(*matcher, {"a"}), core::ProcessStartError);
    EXPECT_THROW(ask(*matcher, {"a"}), core::ProcessStartError);
    // Two questions, two starts: the failure was not kept as the folder's answer. The probe made
    // while opening does not pass through `start`, or the mode would not have been git's.
    EXPECT_EQ(refusing->starts, 2);
}

} // namespace
} // namespace varnel::workspace
