/*
 * Tests what a launcher prepares before a terminal opens, without starting a process. The launcher
 * works out the final executable, arguments and environment and passes them to a RecordingSpawner,
 * which stores them and returns a ScriptedHandle. For contained launches a fake runtime notes its
 * calls and releases in a record shared with the fixture. A test can then compare what was handed
 * over and, by completing a handle's exit, watch the release follow.
 */
#include "toolchain/launcher/toolchain_process_launcher.h"

#include "base/failures.h"
#include "core/contract/pty_unavailable.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/testing/fake_containment_runtime.h"
#include "toolchain/testing/fake_policy_proxy.h"
#include "toolchain/testing/fake_seatbelt_profile_source.h"

#include <gtest/gtest.h>

using namespace varnel;
using core::PtyLaunchRequest;
using core::ResolvedPtyLaunch;
using core::SandboxProfile;
using toolchain::ToolchainProcessLauncher;
using toolchain::testing::FakeContainmentRuntime;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

// A handle whose child "exits" when the test says so.
class ScriptedHandle final : public core::PtyHandle {
public:
    qint64 pid() const override { return 4242; }
    std::shared_ptr<core::ByteStream> output() override { return output_; }
    void write(const QByteArray&) override {}
    void resize(int, int) override {}
    // Returns at once and leaves exit alone, so terminating does not make this child count as
    // ended.
    QCoro::Task<void> terminate(std::chrono::milliseconds) override { co_return; }
    // Waits on the completer below, so the child counts as running until a test completes it.
    QCoro::Task<int> exitCode() override { return exit.future(); }
    varnel::Completer<int> exit;

private:
    std::shared_ptr<core::ByteStream> output_ = std::make_shared<core::ByteStream>();
};

// Records what the launcher hands over instead of starting anything.
class RecordingSpawner final : public core::PtySpawner {
public:
    std::shared_ptr<core::PtyHandle> spawnPty(const ResolvedPtyLaunch& launch) override
    {
        launches.append(launch);
        handles.append(std::make_shared<ScriptedHandle>());
        return handles.last();
    }
    // Both lists grow by one in each spawnPty call, so the last entries of the two belong to the
    // same launch.
    QList<ResolvedPtyLaunch> launches;
    QList<std::shared_ptr<ScriptedHandle>> handles;
};

class StartPtyTest : public varnel::testing::WorkspaceTest {
protected:
    ToolchainProcessLauncher::Options options()
    {
        ToolchainProcessLauncher::Options out;
        out.hostEnvironment = core::EnvironmentMap{{"PATH", "/usr/bin:/bin"}, {"HOME", "/home/tester"}, {"TERM", "xterm-256color"}};
        out.ptySpawner = spawner;
        return out;
    }
    // loginShell is true by default, so a case that wants no added -l has to pass false. The tests
    // expect the 24 rows and 80 columns set here to reach the spawner unchanged.
    static PtyLaunchRequest pty(const QString& executable, QList<QString> arguments = {}, bool loginShell = true)
    {
        PtyLaunchRequest out;
        out.request.executable = executable;
        out.request.arguments = std::move(arguments);
        out.request.terminal = true;
        out.rows = 24;
        out.columns = 80;
        out.loginShell = loginShell;
        return out;
    }
    // Handed to launchers by options() and kept here, so a test can read the launches and drive
    // the handles afterwards.
    std::shared_ptr<RecordingSpawner> spawner = std::make_shared<RecordingSpawner>();
    std::shared_ptr<FakeContainmentRuntime::Record> record = std::make_shared<FakeContainmentRuntime::Record>();
};

} // namespace

TEST_F(StartPtyTest, LoginOptionOnlyForPosixShells)
{
    ToolchainProcessLauncher launcher(options());
    struct Case {
        PtyLaunchRequest request;
        QList<QString> arguments;
    };
    // -l goes in front of the given arguments when the request wants a login shell and the
    // executable is a POSIX shell. So bash with -i becomes -l -i, while env with x keeps just x.
    const Case cases[] = {
        {pty(QStringLiteral("/bin/bash"), {QStringLiteral("-i")}), {QStringLiteral("-l"), QStringLiteral("-i")}},
        {pty(QStringLiteral("/bin/bash"), {QStringLiteral("-i")}, false), {QStringLiteral("-i")}},
        {pty(QStringLiteral("/usr/bin/env"), {QStringLiteral("x")}), {QStringLiteral("x")}},
        // A bare name skips the existence check and is looked up by the spawner.
        {pty(QStringLiteral("zsh")), {QStringLiteral("-l")}},
    };
    for (const Case& c : cases) {
        runTask(launcher.startPty(c.request));
        const ResolvedPtyLaunch& launch = spawner->launches.last();
        EXPECT_EQ(launch.executable, c.request.request.executable);
        EXPECT_EQ(launch.arguments, c.arguments) << c.request.toString().toStdString();
        // TERM passes because pty() marks the request as a terminal one.
        EXPECT_EQ(launch.environment, (core::EnvironmentMap{{"PATH", "/usr/bin:/bin"}, {"HOME", "/home/tester"}, {"TERM", "xterm-256color"}}));
        EXPECT_EQ(launch.rows, 24);
        EXPECT_EQ(launch.columns, 80);
    }
}

TEST_F(StartPtyTest, RefusesWhatCannotBeOpened)
{
    // Default options hold no spawner, which is enough to refuse the launch.
    ToolchainProcessLauncher noSpawner(ToolchainProcessLauncher::Options{});
    EXPECT_EQ(expectFailure<core::PtyUnavailable>(noSpawner.startPty(pty(QStringLiteral("/bin/sh")))).text(),
              QStringLiteral("PtyUnavailable: 이 런처에 PTY spawner 가 주입되지 않았다 — 터미널을 열 수 없다 (ED-06 ②)"));

    auto contained = options();
    contained.policyProxy = std::make_shared<toolchain::testing::FakePolicyProxy>();
    contained.seatbeltProfiles = std::make_shared<toolchain::testing::FakeSeatbeltProfileSource>();
    // Containment is fully set up so that the empty record at the end means something: both
    // refusals below come before the runtime is asked and before the spawner is called.
    contained.containmentRuntime = FakeContainmentRuntime::factory(true, QStringLiteral("/usr/bin/env"), record);
    ToolchainProcessLauncher launcher(contained);
    // This path has slashes, so its existence is checked, unlike that of a bare name.
    const QString missing = workspace.path("missing/tool");
    const auto noFile = expectFailure<varnel::InvalidArgumentError>(launcher.startPty(pty(missing)));
    EXPECT_EQ(noFile.name(), QStringLiteral("executable"));
    EXPECT_EQ(noFile.value(), missing);
    EXPECT_EQ(noFile.message(), QStringLiteral("실행 파일이 없다"));

    auto elsewhere = pty(QStringLiteral("/bin/sh"));
    elsewhere.request.profile = SandboxProfile::agent;
    // The executable is a valid one here, leaving the working directory as the reason for the
    // refusal.
    elsewhere.request.workingDirectory = workspace.path("missing");
    const auto noDirectory = expectFailure<varnel::InvalidArgumentError>(launcher.startPty(elsewhere));
    EXPECT_EQ(noDirectory.name(), QStringLiteral("workingDirectory"));
    EXPECT_EQ(noDirectory.message(), QStringLiteral("존재하지 않는 디렉터리에서 터미널을 열 수 없다"));
    EXPECT_TRUE(record->calls.isEmpty());
    EXPECT_TRUE(spawner->launches.isEmpty());
}

TEST_F(StartPtyTest, ContainedPtyRunsTheWrapperWithFinalArgumentsAndReleasesOnExit)
{
    auto contained = options();
    contained.policyProxy = std::make_shared<toolchain::testing::FakePolicyProxy>();
    contained.seatbeltProfiles = std::make_shared<toolchain::testing::FakeSeatbeltProfileSource>();
    // This path need not exist, since the recording spawner stores it without running it.
    contained.containmentRuntime = FakeContainmentRuntime::factory(true, QStringLiteral("/usr/bin/wrapper"), record);
    ToolchainProcessLauncher launcher(contained);
    auto agent = pty(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), QStringLiteral("claude")});
    agent.request.profile = SandboxProfile::agent;
    runTask(launcher.startPty(agent));
    ASSERT_EQ(record->calls.size(), 1);
    // The login option is already in the arguments the runtime is given, so it lands behind the
    // shell and not among the wrapper's own arguments.
    EXPECT_EQ(record->calls[0].request.arguments, (QList<QString>{"-l", "-c", "claude"}));
    const ResolvedPtyLaunch& launch = spawner->launches.last();
    EXPECT_EQ(launch.executable, QStringLiteral("/usr/bin/wrapper"));
    // The wrapper takes the place of the executable, and the shell moves behind -- with its own
    // three arguments after it.
    EXPECT_EQ(launch.arguments, (QList<QString>{"--", "/bin/bash", "-l", "-c", "claude"}));
    EXPECT_EQ(launch.environment.value(QStringLiteral("HTTPS_PROXY")), QStringLiteral("http://127.0.0.1:41000"));
    // The containment has to be held while the child lives. Completing exit is what lets it go,
    // and that takes a turn of the event loop, hence pumpUntil.
    EXPECT_EQ(record->released, 0);
    spawner->handles.last()->exit.complete(0);
    EXPECT_TRUE(varnel::testing::pumpUntil([&] { return record->released == 1; }));
}
