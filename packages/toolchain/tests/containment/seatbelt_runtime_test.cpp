/*
 * Tests how SeatbeltRuntime turns a launch request into a sandboxed command, and how
 * SeatbeltProfileFile owns the file behind it. A scripted source supplies the profile or a
 * failure, and a shell script in the temporary workspace stands in for the sandbox tool, appending
 * its arguments to a log. The tests change the source between calls to steer a runtime that
 * already exists, then compare the returned command, the log and the files left in the profile
 * folder. A contained launch keeps its profile file on disk until release() is called.
 */
#include "toolchain/containment/seatbelt_runtime.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/containment_unavailable.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/containment/seatbelt_profile_file.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

using namespace varnel;
using namespace varnel::toolchain;
using core::ContainmentUnavailable;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

// Answers the profile it is told to, or a failure, and counts its calls.
class ScriptedSource final : public core::SeatbeltProfileSource {
public:
    // Left empty, this makes contain() return nothing for an agent launch.
    std::optional<core::SeatbeltProfile> profile;
    // Takes precedence over profile when set; a default exception_ptr is null and tests false.
    std::exception_ptr failure;
    int calls = 0;
    bool requiresContainment() const override { return true; }
    QCoro::Task<std::optional<core::SeatbeltProfile>> profileFor(core::ProcessLaunchRequest, core::EnvironmentMap, QString,
                                                                 std::optional<int>) override
    {
        // Counted before the failure check, so a call that throws is counted too. The co_return
        // below makes this body a coroutine, so the rethrown exception is held in the task and
        // surfaces when it is awaited.
        ++calls;
        if (failure)
            std::rethrow_exception(failure);
        // A copy: returning the member itself would move it away.
        std::optional<core::SeatbeltProfile> answer = profile;
        co_return answer;
    }
};

core::ProcessLaunchRequest agentRequest()
{
    core::ProcessLaunchRequest request;
    request.executable = QStringLiteral("claude");
    request.profile = core::SandboxProfile::agent;
    request.arguments = {QStringLiteral("--dangerously-skip-permissions"), QStringLiteral("do it")};
    return request;
}

QList<QString> profileFilesIn(const QString& folder)
{
    // QDir::Files leaves out directories, even one whose name ends in .sb.
    return QDir(folder).entryList({QStringLiteral("*.sb")}, QDir::Files);
}

class SeatbeltRuntimeTest : public varnel::testing::WorkspaceTest {
protected:
    // A sandbox tool that logs each call and answers as the test says.
    QString sandboxTool(const QByteArray& body = "exit 0", const QString& name = QStringLiteral("bwrap"))
    {
        // The log line is written before body runs, so a body that exits with an error is still
        // logged. echo joins the arguments with spaces and ends them with one newline, which is
        // what toolCalls() counts.
        return toolchain::testing::writeStandIn(workspace.path(QStringLiteral("tools/") + name),
                                                "echo \"$@\" >> '" + workspace.path(QStringLiteral("calls")).toUtf8() + "'\n" + body);
    }
    int toolCalls() const
    {
        // The first call creates the log, so a missing file means zero calls.
        return workspace.exists(QStringLiteral("calls")) ? int(workspace.read(QStringLiteral("calls")).count('\n')) : 0;
    }
    SeatbeltRuntime runtimeWith(const QString& tool)
    {
        // The second option is the command the tool is given when a profile is tried out; it shows
        // up at the end of the logged line.
        return SeatbeltRuntime(source, SeatbeltRuntime::Options{tool, QStringLiteral("/usr/bin/true")});
    }

    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
};

} // namespace

TEST_F(SeatbeltRuntimeTest, WrapsAgentLaunchesAndVerifiesEachProfileOnce)
{
    // A NUL ends each argument in the profile text, so this one yields two: --unshare-net and --.
    source->profile = core::SeatbeltProfile{QStringLiteral("--unshare-net") + QChar(0) + QStringLiteral("--") + QChar(0),
                                            QStringLiteral("k1")};
    SeatbeltRuntime runtime = runtimeWith(sandboxTool());
    auto first = runTask(runtime.contain(agentRequest(), {}, 4100));
    auto second = runTask(runtime.contain(agentRequest(), {}, 4100));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(toolCalls(), 1) << workspace.read(QStringLiteral("calls")).toStdString();
    // Only the trial run with /usr/bin/true is logged: contain() builds the agent's command but
    // does not start it.
    EXPECT_EQ(workspace.read(QStringLiteral("calls")), QByteArray("--unshare-net -- /usr/bin/true\n"));
    EXPECT_EQ(first->executable(), workspace.path(QStringLiteral("tools/bwrap")));
    // The profile's arguments come first, then the requested executable and its own arguments in
    // their original order.
    EXPECT_EQ(first->arguments(), (QList<QString>{QStringLiteral("--unshare-net"), QStringLiteral("--"), QStringLiteral("claude"),
                                                  QStringLiteral("--dangerously-skip-permissions"), QStringLiteral("do it")}));

    const QString folder = runtime.profileFolder();
    EXPECT_EQ(varnel::posix::statFollow(folder).mode & 0777, 0700);
    const auto files = profileFilesIn(folder);
    // Two files for two launches with identical profiles: each launch owns its file, so releasing
    // one leaves the other in place.
    ASSERT_EQ(files.size(), 2);
    for (const QString& name : files) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}\\.sb$")).match(name).hasMatch()) << name.toStdString();
        EXPECT_EQ(varnel::posix::statFollow(folder + QLatin1Char('/') + name).mode & 0777, 0600);
    }
    first->release();
    second->release();
    // A repeated release must be harmless.
    second->release();
    EXPECT_TRUE(profileFilesIn(folder).isEmpty());
}

TEST_F(SeatbeltRuntimeTest, LeavesOtherLaunchesAndProfilelessLaunchesAlone)
{
    SeatbeltRuntime runtime = runtimeWith(sandboxTool());
    // A human terminal launch returns before the source is asked or a folder is made, whereas an
    // agent launch without a profile gets as far as creating the folder.
    core::ProcessLaunchRequest human = agentRequest();
    human.profile = core::SandboxProfile::humanTerminal;
    EXPECT_FALSE(runTask(runtime.contain(human, {}, std::nullopt)));
    EXPECT_EQ(source->calls, 0);
    EXPECT_TRUE(runtime.profileFolder().isEmpty());

    EXPECT_FALSE(runTask(runtime.contain(agentRequest(), {}, std::nullopt)));
    EXPECT_EQ(source->calls, 1);
    EXPECT_TRUE(varnel::posix::statFollow(runtime.profileFolder()).exists());
    EXPECT_TRUE(profileFilesIn(runtime.profileFolder()).isEmpty());
    EXPECT_EQ(toolCalls(), 0);
}

TEST_F(SeatbeltRuntimeTest, RefusesWithTheFixedTextsAndLeavesNoProfileBehind)
{
    source->profile = core::SeatbeltProfile{QStringLiteral("--"), QStringLiteral("k")};
    // One character over the limit: the expected message keeps 300 and adds an ellipsis.
    const QString longLine(301, QLatin1Char('x'));
    // The cases are a tool that does not exist, one that exits with 3 and prints nothing, and one
    // that exits with 1 after writing to stderr. In the last, the blank and whitespace-only lines
    // are skipped, the first line with text is trimmed and cut, and "second" is dropped.
    const struct {
        QString tool;
        QString message;
    } cases[] = {
        {workspace.path(QStringLiteral("hidden/bwrap")),
         QStringLiteral("격리 도구를 찾을 수 없어 실행하지 않았다: ") + workspace.path(QStringLiteral("hidden/bwrap"))},
        {sandboxTool("exit 3", QStringLiteral("rejects-silently")), QStringLiteral("격리 프로파일을 적용할 수 없어 실행하지 않았다 (종료 3): (출력 없음)")},
        {sandboxTool("printf '\\n  \\n  " + longLine.toUtf8() + "  \\nsecond\\n' >&2; exit 1", QStringLiteral("rejects-loudly")),
         QStringLiteral("격리 프로파일을 적용할 수 없어 실행하지 않았다 (종료 1): ") + longLine.left(300) + QChar(0x2026)},
    };
    for (const auto& c : cases) {
        // A new runtime per case, since the cases share one profile and key and must not see each
        // other's state.
        SeatbeltRuntime runtime = runtimeWith(c.tool);
        const auto refused = expectFailure<ContainmentUnavailable>(runtime.contain(agentRequest(), {}, std::nullopt));
        EXPECT_EQ(refused.message(), c.message);
        EXPECT_TRUE(profileFilesIn(runtime.profileFolder()).isEmpty());
    }
}

TEST_F(SeatbeltRuntimeTest, WrapsAFailingSourceButPassesItsOwnRefusalOn)
{
    SeatbeltRuntime runtime = runtimeWith(sandboxTool());
    // A foreign exception is wrapped with its description. The expected text says
    // FileSystemException although the C++ type is FileSystemError, so the name in the message is
    // not the class name.
    source->failure = std::make_exception_ptr(varnel::FileSystemError(QStringLiteral("읽을 수 없다"), QStringLiteral("/x")));
    EXPECT_EQ(expectFailure<ContainmentUnavailable>(runtime.contain(agentRequest(), {}, std::nullopt)).message(),
              QStringLiteral("격리 프로파일 공급자가 실패했다: FileSystemException: 읽을 수 없다, path = '/x'"));
    // The source's own ContainmentUnavailable must arrive with its text unchanged, without the
    // wrapper's prefix.
    source->failure = std::make_exception_ptr(ContainmentUnavailable(QStringLiteral("그대로")));
    EXPECT_EQ(expectFailure<ContainmentUnavailable>(runtime.contain(agentRequest(), {}, std::nullopt)).message(),
              QStringLiteral("그대로"));
}

TEST_F(SeatbeltRuntimeTest, FirstContainmentSweepsStaleProfilesOnly)
{
    SeatbeltRuntime runtime = runtimeWith(sandboxTool());
    // Without a profile the folder is made but not swept.
    EXPECT_FALSE(runTask(runtime.contain(agentRequest(), {}, std::nullopt)));
    const QString folder = runtime.profileFolder();
    ASSERT_FALSE(folder.isEmpty());
    source->profile = core::SeatbeltProfile{QStringLiteral("--"), QStringLiteral("k")};
    const auto write = [&](const QString& name, int ageDays) {
        const QString path = folder + QLatin1Char('/') + name;
        varnel::posix::writeFileSynced(path, "x", 0600);
        // Backdating has to follow the write, which would otherwise reset the modification time.
        // An age of 2 gives now minus 172800 seconds.
        const time_t when = time(nullptr) - ageDays * 86400;
        const utimbuf times{when, when};
        utime(path.toLocal8Bit().constData(), &times);
    };
    // Only this file is both old and named .sb, so it alone should go; the next is too recent and
    // old.txt has another suffix.
    write(QStringLiteral("0000000000000000.sb"), 2);
    write(QStringLiteral("1111111111111111.sb"), 0);
    write(QStringLiteral("old.txt"), 2);
    varnel::posix::createDirectories(folder + QStringLiteral("/dir.sb"));

    auto contained = runTask(runtime.contain(agentRequest(), {}, std::nullopt));
    ASSERT_TRUE(contained);
    // Removes this launch's own file, so the listing shows just what the sweep left.
    contained->release();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QList<QString>{QStringLiteral("1111111111111111.sb"), QStringLiteral("dir.sb"), QStringLiteral("old.txt")}));
}

TEST(SeatbeltProfileFile, MakesItsFolderPrivateAndReleasesOnce)
{
    varnel::testing::TempWorkspace workspace;
    const QString folder = workspace.path(QStringLiteral("profiles"));
    varnel::posix::createDirectories(folder);
    // The folder already exists with wider permissions, so prepare() has to tighten it, not merely
    // create it with the right mode.
    varnel::posix::setMode(folder, 0755);
    const SeatbeltProfileFile file = SeatbeltProfileFile::prepare(folder, QStringLiteral("프로파일"));
    EXPECT_EQ(varnel::posix::statFollow(folder).mode & 0777, 0700);
    EXPECT_EQ(varnel::posix::readFile(file.path()), QStringLiteral("프로파일").toUtf8());
    // Copies share one release state: releasing the copy deletes the file and marks the original
    // released, so the last call has nothing left to do.
    const SeatbeltProfileFile copy = file;
    copy.release();
    EXPECT_TRUE(file.isReleased());
    EXPECT_FALSE(varnel::posix::statFollow(file.path()).exists());
    file.release();
}
