/*
 * Runs ResourceReader against this machine's real tools and kernel tables, and against canned tool
 * answers where failures and exact numbers matter. Both sources are covered: procfs, which reads
 * the kernel's tables, and commands, which starts tools and parses their output. Two helpers carry
 * the checks: one picks a process out of a sampled table by pid, the other turns a failed task
 * into its message so that it can be compared as text. The last test moves a fake clock by hand,
 * so a one-minute time-out passes without waiting.
 */
#include "agent_team_app/resources/resource_reader.h"

#include "agent_team_app/testing/bare_team_launcher.h"
#include "agent_team_app/testing/recording_team_launcher.h"
#include "agent_team_app/tests/resources/canned_resource_launcher.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::agent_team_app::testing::CannedResourceLauncher;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Returns a copy, not a pointer into the table, because callers pass the temporary that runTask
// returns, and that is gone after the statement. A pid that is not there gives nullopt, which the
// tests assert on before they read a field.
std::optional<ResourceProcess> readerProcessOf(const QList<ResourceProcess>& table, qint64 pid)
{
    for (const ResourceProcess& process : table)
        if (process.pid == pid)
            return process;
    return std::nullopt;
}

// Runs the task to its end and returns the failure as text: the bare message for
// InvalidArgumentError, text() with its prefix, such as "Bad state: ", for another VarnelError.
// Other exception types pass through and fail the test. A task that succeeds gives "no failure",
// which the disposal check compares against.
template <class T>
QString readerFailure(QCoro::Task<T> work)
{
    try {
        runTask(std::move(work), std::chrono::seconds(30));
    } catch (const InvalidArgumentError& error) {
        return error.message();
    } catch (const VarnelError& error) {
        return error.text();
    }
    return QStringLiteral("no failure");
}

std::shared_ptr<core::ProcessLauncher> realResourceLauncher()
{
    return agent_team_app::testing::bareTeamLauncher(QStringLiteral("/usr/bin:/bin"));
}

} // namespace

TEST(ResourceReaderTest, TheKernelTableFindsThisProcessWithAStableIdentity)
{
    ResourceReader reader(realResourceLauncher(), ResourceSource::procfs);
    const qint64 own = QCoreApplication::applicationPid();
    const std::optional<ResourceProcess> first = readerProcessOf(runTask(reader.sample()), own);
    const std::optional<ResourceProcess> second = readerProcessOf(runTask(reader.sample()), own);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parentPid, getppid());
    EXPECT_GT(first->rssBytes, 0);
    EXPECT_FALSE(first->started.isEmpty());
    // The start value must not change between samples, since CPU use is worked out only for a
    // process whose pid and start both match.
    EXPECT_EQ(first->started, second->started);
    // Equal is allowed: two samples close together may fall within the same clock tick.
    EXPECT_GE(second->cpuSeconds, first->cpuSeconds);
}

TEST(ResourceReaderTest, AChildThatBurnsCpuShowsItOnTheSecondSample)
{
    // Named so that its kernel name holds ") (", which only the last ")" of the stat line ends.
    QTemporaryDir dir;
    // Linux takes a process's name from the file it was started from, so the shell is copied under
    // this name instead of being run from /bin/sh.
    const QString burner = dir.path() + QStringLiteral("/a) (b");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sh"), burner));
    QProcess child;
    child.start(burner, {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 pid = child.processId();

    ResourceReader reader(realResourceLauncher(), ResourceSource::procfs);
    const QList<ResourceProcess> before = runTask(reader.sample());
    // The clock starts after the first sample has returned, and is read once the second is in
    // hand, so the interval belongs to these two tables.
    QElapsedTimer elapsed;
    elapsed.start();
    const std::optional<ResourceProcess> started = readerProcessOf(before, pid);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->command, QStringLiteral("a) (b"));
    EXPECT_EQ(started->parentPid, QCoreApplication::applicationPid());
    // Waits for a full second of CPU time, not of wall time, so a busy machine delays the test but
    // does not break it. The table is read directly here, which leaves the first sample as the
    // baseline.
    ASSERT_TRUE(pumpUntil([&] {
        const std::optional<ResourceProcess> now = readerProcessOf(readProcfsTable(), pid);
        return now && now->cpuSeconds >= started->cpuSeconds + 1.0;
    }, std::chrono::seconds(30)));
    const QList<ResourceProcess> after = runTask(reader.sample());
    // The child is the single root, so its row comes first and nothing else on the machine is
    // counted. The interval is passed in seconds, hence the division of nanoseconds by 1e9.
    const ResourceUsageList usage =
        attributeResources(1, after, {{pid, QStringLiteral("burn")}}, before, double(elapsed.nsecsElapsed()) / 1e9);
    // The loop does not end by itself, so the child is killed and reaped before the asserts below,
    // which can leave the test early.
    child.kill();
    child.waitForFinished();
    ASSERT_EQ(usage.size(), 1);
    ASSERT_TRUE(usage[0].second.cpuPercent);
    EXPECT_GT(*usage[0].second.cpuPercent, 0);
}

TEST(ResourceReaderTest, CapacityAndFolderSizesOnThisMachine)
{
    // Wraps the real launcher, so tools do run and each request can be looked at afterwards.
    auto launcher = std::make_shared<agent_team_app::testing::RecordingTeamLauncher>(realResourceLauncher());
    ResourceReader reader(launcher, ResourceSource::procfs);
    const ResourceCapacity capacity = runTask(reader.capacity());
    ASSERT_TRUE(capacity.memoryBytes && capacity.diskTotalBytes && capacity.diskFreeBytes);
    EXPECT_GT(*capacity.memoryBytes, 0);
    EXPECT_GT(*capacity.diskTotalBytes, 0);
    EXPECT_LE(*capacity.diskFreeBytes, *capacity.diskTotalBytes);

    EXPECT_EQ(readerFailure(reader.diskBytes(QStringLiteral("rel/x"))), QStringLiteral("절대 경로가 필요합니다."));
    // Still empty after both calls: the procfs capacity needs no tool, and a relative path is
    // refused before du is started.
    EXPECT_TRUE(launcher->requests.isEmpty());

    QTemporaryDir dir;
    QFile file(dir.path() + QStringLiteral("/data"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(256 * 1024, 'x'));
    file.close();
    const qint64 bytes = runTask(reader.diskBytes(dir.path()));
    // At least, not exactly: du also counts the folder's own blocks.
    EXPECT_GE(bytes, 256 * 1024);
    // du -k prints whole KiB and the reader multiplies by 1024.
    EXPECT_EQ(bytes % 1024, 0);
    ASSERT_EQ(launcher->requests.size(), 1);
    EXPECT_EQ(launcher->requests[0].executable, QStringLiteral("/usr/bin/du"));
    EXPECT_EQ(launcher->requests[0].arguments, (QList<QString>{QStringLiteral("-sk"), dir.path()}));
    EXPECT_EQ(launcher->requests[0].profile, core::SandboxProfile::humanTerminal);
    EXPECT_FALSE(launcher->requests[0].workingDirectory);
    // du's own refusal comes back as the tool's name and its trimmed error.
    EXPECT_TRUE(readerFailure(reader.diskBytes(dir.path() + QStringLiteral("/missing")))
                    .startsWith(QStringLiteral("Bad state: /usr/bin/du: /usr/bin/du: ")));
}

TEST(ResourceReaderTest, TheToolSourceReadsThisMachinesProcessTableAndLeavesMemoryUnknown)
{
    // procps prints the same table; sysctl here has no memory size, so memory stays unknown and,
    // as the read stops at the first failure, so does the volume.
    ResourceReader reader(realResourceLauncher(), ResourceSource::commands);
    const std::optional<ResourceProcess> own = readerProcessOf(runTask(reader.sample()), QCoreApplication::applicationPid());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->parentPid, getppid());
    EXPECT_GT(own->rssBytes, 0);
    // Compared with a default value, so all three sizes must be unset, not zero.
    EXPECT_EQ(runTask(reader.capacity()), ResourceCapacity{});
}

TEST(ResourceReaderTest, TheToolSourceKeepsWhatItReadBeforeAVolumeWithoutADataLine)
{
    const QByteArray header = "Filesystem     1024-blocks     Used Available Capacity Mounted on\n";
    struct Case {
        QByteArray df;
        ResourceCapacity expected;
    };
    // A header alone keeps the memory size and leaves both volume sizes unset. With a data line,
    // the total is the second column and the free space the fourth: 264212084 KiB × 1024 =
    // 270553174016 bytes. The LL suffix keeps that product out of 32-bit int, which it would
    // overflow.
    const QList<Case> cases = {
        {header, {17179869184, std::nullopt, std::nullopt}},
        {header + "/dev/vda  264212084 48523552  51813636      49% /\n", {17179869184, 264212084LL * 1024, 51813636LL * 1024}},
    };
    for (const Case& c : cases) {
        // A new launcher for each case, so that the request count below starts from zero.
        auto launcher = std::make_shared<CannedResourceLauncher>();
        launcher->answers.insert(QStringLiteral("/usr/sbin/sysctl"), {"17179869184\n"});
        launcher->answers.insert(QStringLiteral("/bin/df"), {c.df});
        ResourceReader reader(launcher, ResourceSource::commands);
        EXPECT_EQ(runTask(reader.capacity()), c.expected);
        ASSERT_EQ(launcher->requests.size(), 2);
        EXPECT_EQ(launcher->requests[0].arguments, (QList<QString>{QStringLiteral("-n"), QStringLiteral("hw.memsize")}));
        // -k fixes the unit at KiB and -P keeps each file system on one line, which the column
        // positions depend on.
        EXPECT_EQ(launcher->requests[1].arguments, (QList<QString>{QStringLiteral("-kP"), QDir::currentPath()}));
    }
}

TEST(ResourceReaderTest, ToolFailuresTimeOutsAndDisposal)
{
    varnel::testing::FakeTime time;
    auto launcher = std::make_shared<CannedResourceLauncher>();
    ResourceReader reader(launcher, ResourceSource::commands, time);
    const QString du = QStringLiteral("/usr/bin/du");

    struct Case {
        CannedResourceLauncher::Answer answer;
        QString failure;
    };
    // In order: a non-zero exit reports the trimmed error output; a process without its streams is
    // a state error; a size that is no number, or is negative, is a format error even though the
    // tool exited with 0.
    const QList<Case> cases = {
        {{"", "  du: no access \n", 1}, QStringLiteral("Bad state: /usr/bin/du: du: no access")},
        {{"", "", 0, false, true}, QStringLiteral("Bad state: stdio is not connected")},
        {{"x\t/p\n", "", 0}, QStringLiteral("FormatException: 디스크 크기를 읽지 못했습니다.")},
        {{"-4\t/p\n", "", 0}, QStringLiteral("FormatException: 디스크 크기를 읽지 못했습니다.")},
    };
    for (const Case& c : cases) {
        launcher->answers.insert(du, c.answer);
        EXPECT_EQ(readerFailure(reader.diskBytes(QStringLiteral("/p"))), c.failure);
    }
    launcher->answers.insert(du, {"  12\t/p\n", "", 0});
    EXPECT_EQ(runTask(reader.diskBytes(QStringLiteral("/p"))), 12 * 1024);

    // A tool that never ends is killed after its time-out: 60 s for du.
    launcher->answers.insert(du, {"", "", 0, true});
    QCoro::Task<qint64> slow = reader.diskBytes(QStringLiteral("/p"));
    // Waits until the time-out is asleep on the fake clock. Advancing earlier would not count
    // towards it, and the 59 and 60 second checks would be off.
    ASSERT_TRUE(pumpUntil([&] { return time.sleepers() == 1; }));
    time.advance(std::chrono::seconds(59));
    EXPECT_EQ(launcher->processes.last()->kills, 0);
    time.advance(std::chrono::seconds(1));
    EXPECT_TRUE(readerFailure(std::move(slow)).startsWith(QStringLiteral("Bad state: /usr/bin/du: ")));
    EXPECT_EQ(launcher->processes.last()->kills, 1);

    // Disposal kills what still runs, and nothing starts afterwards.
    QCoro::Task<qint64> running = reader.diskBytes(QStringLiteral("/p"));
    // Four cases, the 12 KiB read, the timed-out read and this one make seven processes. Disposing
    // before the seventh exists would not test the killing of a running tool.
    ASSERT_TRUE(pumpUntil([&] { return launcher->processes.size() == cases.size() + 3; }));
    reader.dispose();
    EXPECT_EQ(launcher->processes.last()->kills, 1);
    // The waiting caller must get a failure instead of hanging; its wording is left open.
    EXPECT_NE(readerFailure(std::move(running)), QStringLiteral("no failure"));
    const qsizetype started = launcher->requests.size();
    for (const QString& failure : {readerFailure(reader.diskBytes(QStringLiteral("/p"))), readerFailure(reader.sample())})
        EXPECT_EQ(failure, QStringLiteral("Bad state: 리소스 관리자가 닫혔습니다."));
    EXPECT_EQ(launcher->requests.size(), started);
}
