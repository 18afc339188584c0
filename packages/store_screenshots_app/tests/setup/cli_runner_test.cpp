/*
 * Runs small shell scripts through the runner to check its output limits, decoding, time limit and
 * lookup of tools. The scripts are real processes, while the time limit is measured on a fake
 * clock that the tests move by hand. run hands back a result even for a non-zero exit code,
 * whereas bytes turns such an exit into a CliFailure. Tests that move the clock must first see
 * that the process has started and that the runner is waiting.
 */
#include "store_screenshots_app/setup/cli_runner.h"

#include "base/failure_kinds.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "store_screenshots_app/tests/support/screenshots_launcher.h"
#include "toolchain/testing/stand_in.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>

using namespace varnel;
using namespace varnel::store_screenshots_app;
using varnel::testing::runTask;

namespace {

class CliRunnerTest : public ::testing::Test {
protected:
    CliRunnerTest()
    {
        launcher = support::launcherWithPath(tools() + QStringLiteral(":/usr/bin:/bin"));
    }
    // Moving the clock far ahead ends sleeps that are still pending while the clock object exists.
    ~CliRunnerTest() override { time.advance(std::chrono::hours(1)); }

    QString tools() const { return dir.path() + QStringLiteral("/tools"); }
    // The folder comes first in the launcher's search path, so a test can start the script by its
    // bare name.
    QString tool(const QString& name, const QByteArray& body) const
    {
        return toolchain::testing::writeStandIn(tools() + u'/' + name, body);
    }
    CliRunner runner()
    {
        return CliRunner([this] { return launcher; }, &time);
    }

    QTemporaryDir dir;
    varnel::testing::FakeTime time;
    std::shared_ptr<core::ProcessLauncher> launcher;
};

TEST_F(CliRunnerTest, KeepsTheFirstMebiUnitsWhileEveryChunkIsSeen)
{
    // 1.5 million characters on standard output, a few on standard error.
    tool(QStringLiteral("flood"), "head -c 1500000 /dev/zero | tr '\\0' 'x'\necho oops >&2\n");
    qsizetype seen = 0;
    CliRunner::RunOptions options;
    // The callback sees the chunks of both streams, beyond what the result keeps: 1500000
    // characters plus the five of "oops\n".
    options.onOutput = [&seen](const QString& chunk) { seen += chunk.size(); };
    const core::ProcessRunResult result = runTask(runner().run(QStringLiteral("flood"), {}, options));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.stdout.size(), CliRunner::textLimit);
    EXPECT_EQ(result.stdout.count(u'x'), CliRunner::textLimit);
    EXPECT_EQ(result.stderr, QStringLiteral("oops\n"));
    EXPECT_EQ(seen, 1500000 + 5);
}

TEST_F(CliRunnerTest, DecodesMalformedBytesWithReplacementAndReadsInTheWorkingFolder)
{
    // Octal 377 is the byte 0xFF, which cannot occur in UTF-8, so it decodes to a single U+FFFD
    // and the text around it survives.
    tool(QStringLiteral("mixed"), "printf 'a\\377b '; pwd; exit 4\n");
    CliRunner::RunOptions options;
    options.workingDirectory = dir.path();
    const core::ProcessRunResult result = runTask(runner().run(QStringLiteral("mixed"), {}, options));
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_EQ(result.stdout, QStringLiteral("a\uFFFDb ") + dir.path() + u'\n');
}

TEST_F(CliRunnerTest, KillsAToolThatOutlivesItsTime)
{
    // exec replaces the shell, so the process id written beforehand is that of the sleep itself
    // and can be watched after the kill.
    tool(QStringLiteral("sleeper"), "echo $$ > \"$(dirname \"$0\")/sleeper.pid\"\nexec sleep 600\n");
    auto task = runner().run(QStringLiteral("sleeper"), {});
    std::optional<QString> failure;
    bool done = false;
    // The wrapper stores the outcome in variables, which lets the test look at it between two
    // moves of the clock. Its state comes in as parameters and not as captures, because the lambda
    // is a temporary that is gone while the coroutine is still suspended.
    auto watch = [](QCoro::Task<core::ProcessRunResult> t, std::optional<QString>& out, bool& finished) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
        } catch (const TimeoutError& error) {
            out = error.message();
        }
        finished = true;
    }(std::move(task), failure, done);
    const QString pidFile = tools() + QStringLiteral("/sleeper.pid");
    // Both conditions are needed: a clock moved before the runner sleeps on it would not count
    // towards the limit, and without the file there is no process to check.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return QFile(pidFile).size() > 0 && time.sleepers() > 0; }));
    // The limit is 20 seconds: at 19 the task must still be waiting, and one more second ends it.
    time.advance(std::chrono::seconds(19));
    EXPECT_FALSE(done);
    time.advance(std::chrono::seconds(1));
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return done; }));
    EXPECT_EQ(failure, QStringLiteral("sleeper 이 20초 동안 끝나지 않아 멈췄습니다."));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = file.readAll().trimmed().toInt();
    // Signal 0 delivers nothing and just tests whether the process exists, so a non-zero result
    // means it is gone.
    EXPECT_TRUE(varnel::testing::pumpUntil([pid] { return ::kill(pid, 0) != 0; }));
}

TEST_F(CliRunnerTest, BytesRefusesTooMuchOutputAndNamesTheExitCode)
{
    tool(QStringLiteral("png"), "printf '\\211PNG\\r\\n\\032\\n\\000\\001'\n");
    // This is one byte more than 64 MiB.
    tool(QStringLiteral("huge"), "head -c 67108865 /dev/zero\n");
    tool(QStringLiteral("fails"), "exit 3\n");
    tool(QStringLiteral("complains"), "echo '  device offline  ' >&2; exit 1\n");
    // The explicit length of 10 is needed because the data holds a zero byte, where a plain C
    // string would end.
    EXPECT_EQ(runTask(runner().bytes(QStringLiteral("png"), {})), QByteArray("\x89PNG\r\n\x1a\n\x00\x01", 10));
    // A tool's own words on standard error, trimmed, are preferred as the message; a silent tool
    // is described by its exit code.
    const struct {
        QString tool;
        QString message;
    } failures[] = {
        {QStringLiteral("huge"), QStringLiteral("출력이 너무 큽니다.")},
        {QStringLiteral("fails"), QStringLiteral("종료 코드 3")},
        {QStringLiteral("complains"), QStringLiteral("device offline")},
    };
    for (const auto& c : failures) {
        const CliFailure failure = varnel::testing::expectFailure<CliFailure>(runner().bytes(c.tool, {}));
        EXPECT_EQ(failure.message(), c.message) << c.tool.toStdString();
    }
}

TEST_F(CliRunnerTest, WhichFindsPathsAndNamesOrNothing)
{
    // A full path is checked for existence just as a bare name is searched for, and a miss is an
    // empty result, not a failure.
    const QString found = tool(QStringLiteral("present"), "exit 0\n");
    EXPECT_EQ(runTask(runner().which(QStringLiteral("present"))), found);
    EXPECT_EQ(runTask(runner().which(found)), found);
    EXPECT_EQ(runTask(runner().which(QStringLiteral("absent-tool"))), std::nullopt);
    EXPECT_EQ(runTask(runner().which(tools() + QStringLiteral("/absent"))), std::nullopt);
}

} // namespace
