// The sandbox with a real egress proxy on 127.0.0.1; the launcher over it is a plain one here (the
// contained one runs in the run's tests).
#include "store_screenshots_app/run/builder_sandbox.h"

#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "store_screenshots_app/tests/support/loopback_port.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::store_screenshots_app;
using toolchain::PolicyProxyServer;
using varnel::testing::expectFailure;
using varnel::testing::pumpUntil;
using varnel::store_screenshots_app::support::listening;
using varnel::testing::runTask;

namespace {

using ProxyPtr = std::shared_ptr<PolicyProxyServer>;
using LauncherPtr = std::shared_ptr<core::ProcessLauncher>;

// Exits with 0 whatever it is given, so an exitCode of 0 shows that the launch itself went
// through.
const core::ProcessLaunchRequest trueRequest{.executable = QStringLiteral("/bin/true")};

class BuilderSandboxTest : public ::testing::Test {
protected:
    // The count goes up before anything can suspend or throw, so proxiesOpened counts attempts.
    // Only allowed.example is let through, which makes every other host in these tests a refusal,
    // logged at the fake time.
    QCoro::Task<ProxyPtr> openProxy()
    {
        ++proxiesOpened;
        PolicyProxyServer::Options options;
        options.log = std::make_shared<toolchain::BlockedHostLog>();
        options.clock = &time;
        QCoro::Task<ProxyPtr> starting = PolicyProxyServer::start(core::HostAllowList({QStringLiteral("allowed.example")}),
                                                                  QStringLiteral("store-screenshots"), std::move(options));
        ProxyPtr proxy = co_await std::move(starting);
        // A second owner beside the sandbox, so a test can still ask for the port once the sandbox
        // has let go of the proxy.
        opened.append(proxy);
        co_return proxy;
    }

    QCoro::Task<LauncherPtr> createLauncher(ProxyPtr proxy)
    {
        // Counted before the throw below, so a failed making counts too.
        ++launchersCreated;
        if (failNextLauncher) {
            // Cleared before throwing: the failure hits one making and the next one succeeds.
            failNextLauncher = false;
            throw StateError(QStringLiteral("no launcher"));
        }
        toolchain::ToolchainProcessLauncher::Options options;
        options.policyProxy = std::move(proxy);
        co_return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
    }

    std::unique_ptr<BuilderSandbox> makeSandbox()
    {
        // Both callbacks capture the fixture, so the sandbox must not outlive it. The tests keep
        // it as a local, which is gone before the fixture is.
        return std::make_unique<BuilderSandbox>([this] { return openProxy(); }, [this](ProxyPtr proxy) { return createLauncher(std::move(proxy)); });
    }

    // One refused CONNECT, seen in the proxy's log.
    void refuse(const ProxyPtr& proxy, const QByteArray& host)
    {
        // Taken before the request, so the wait ends on a new event and not on one from an earlier
        // call. An ASSERT that fails in here leaves only this helper; the test itself goes on.
        const qsizetype before = proxy->log()->events().size();
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, quint16(proxy->port()));
        ASSERT_TRUE(client.waitForConnected(2000));
        client.write("CONNECT " + host + ":443 HTTP/1.1\r\n\r\n");
        ASSERT_TRUE(pumpUntil([&] { return proxy->log()->events().size() > before; }));
    }

    varnel::testing::FakeTime time;
    int proxiesOpened = 0;
    int launchersCreated = 0;
    bool failNextLauncher = false;
    QList<ProxyPtr> opened;
};

} // namespace

TEST_F(BuilderSandboxTest, MakesNothingUntilTheFirstLaunchAndSharesOneMakingBetweenConcurrentLaunches)
{
    std::unique_ptr<BuilderSandbox> sandbox = makeSandbox();
    EXPECT_EQ(sandbox->proxy(), nullptr);
    EXPECT_TRUE(sandbox->blockedHostsSince(time.now()).isEmpty());
    QCoro::Task<core::RawProcessRunResult> first = sandbox->launcher()->runRaw(trueRequest);
    // Asked for before the first launch is awaited, so two launches want the proxy and launcher at
    // the same time.
    QCoro::Task<core::RawProcessRunResult> second = sandbox->launcher()->runRaw(trueRequest);
    EXPECT_EQ(runTask(std::move(first)).exitCode, 0);
    EXPECT_EQ(runTask(std::move(second)).exitCode, 0);
    // A launch after the making is done, through run() this time, must reuse what is there: both
    // counts below stay at 1.
    EXPECT_EQ(runTask(sandbox->launcher()->run(trueRequest)).exitCode, 0);
    EXPECT_EQ(proxiesOpened, 1);
    EXPECT_EQ(launchersCreated, 1);
    ASSERT_NE(sandbox->proxy(), nullptr);
    // Kept as a number, so the check after close() does not need the proxy any more.
    const int port = sandbox->proxy()->port();
    EXPECT_TRUE(listening(port));
    runTask(sandbox->close());
    EXPECT_FALSE(listening(port));
    EXPECT_EQ(expectFailure<StateError>(sandbox->launcher()->runRaw(trueRequest)).message(), QStringLiteral("샌드박스가 이미 닫혔습니다."));
    // The refused launch must not open another proxy on its way to the failure.
    EXPECT_EQ(proxiesOpened, 1);
}

TEST_F(BuilderSandboxTest, AFailedMakingClosesItsProxyAndTheNextLaunchTriesAgain)
{
    std::unique_ptr<BuilderSandbox> sandbox = makeSandbox();
    failNextLauncher = true;
    EXPECT_EQ(expectFailure<StateError>(sandbox->launcher()->runRaw(trueRequest)).message(), QStringLiteral("no launcher"));
    ASSERT_EQ(opened.size(), 1);
    // The proxy had already started when the launcher failed, so the sandbox has to close it;
    // otherwise its port would go on listening with no owner to stop it.
    EXPECT_FALSE(listening(opened.first()->port()));
    EXPECT_EQ(sandbox->proxy(), nullptr);
    EXPECT_EQ(runTask(sandbox->launcher()->runRaw(trueRequest)).exitCode, 0);
    // Two makings from the start, the failed one included: the second launch does not take up the
    // first one's proxy.
    EXPECT_EQ(proxiesOpened, 2);
    EXPECT_EQ(launchersCreated, 2);
    runTask(sandbox->close());
}

TEST_F(BuilderSandboxTest, ASandboxClosedWhileItsProxyStartsClosesThatProxy)
{
    // Holds the proxy's start open until the test completes it. The gate, the flag and the pointer
    // are declared before the sandbox because its callback refers to them.
    Completer<> gate;
    bool waiting = false;
    ProxyPtr started;
    BuilderSandbox sandbox(
        [&]() -> QCoro::Task<ProxyPtr> {
            waiting = true;
            // This local task hides the fixture's list of the same name.
            QCoro::Task<void> opened = gate.future();
            co_await std::move(opened);
            QCoro::Task<ProxyPtr> starting = PolicyProxyServer::start(core::HostAllowList(), QStringLiteral("store-screenshots"));
            ProxyPtr proxy = co_await std::move(starting);
            started = proxy;
            co_return proxy;
        },
        [this](ProxyPtr proxy) { return createLauncher(std::move(proxy)); });
    SharedOperation<core::RawProcessRunResult> launch(sandbox.launcher()->runRaw(trueRequest));
    // Without this wait, close() could come before the proxy callback was entered, and the test
    // would miss the case it is for.
    ASSERT_TRUE(pumpUntil([&] { return waiting; }));
    // Finishes while the gate is still shut, so close() cannot be waiting for the proxy to start.
    // The launch under way has to notice the closing once its proxy arrives.
    runTask(sandbox.close());
    gate.complete();
    EXPECT_EQ(expectFailure<StateError>(launch.future()).message(), BuilderSandbox::closedMessage());
    ASSERT_NE(started, nullptr);
    EXPECT_FALSE(listening(started->port()));
    EXPECT_EQ(sandbox.proxy(), nullptr);
    // The closing is noticed between the two steps, before a launcher is asked for.
    EXPECT_EQ(launchersCreated, 0);
}

TEST_F(BuilderSandboxTest, BlockedHostsAreDistinctInFirstSeenOrderFromTheGivenTime)
{
    std::unique_ptr<BuilderSandbox> sandbox = makeSandbox();
    runTask(sandbox->launcher()->runRaw(trueRequest));
    const ProxyPtr proxy = sandbox->proxy();
    refuse(proxy, "old.example");
    time.advance(std::chrono::seconds(1));
    // With T as the first time, old.example is refused at T, b and a at T+1 s, and b again at T+2
    // s. Asking from T+1 s drops old.example, includes events at exactly that time, and lists b
    // once, at its first place: b, a.
    const Timestamp since = time.now();
    refuse(proxy, "b.example");
    refuse(proxy, "a.example");
    time.advance(std::chrono::seconds(1));
    refuse(proxy, "b.example");
    EXPECT_EQ(sandbox->blockedHostsSince(since), (QList<QString>{QStringLiteral("b.example"), QStringLiteral("a.example")}));
    runTask(sandbox->close());
}
