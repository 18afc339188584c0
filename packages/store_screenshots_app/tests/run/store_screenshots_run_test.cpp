// The run with the real proxy, the contained launcher (bubblewrap) and the stand-in coding tool,
// whose scenario file in the project says what it does. Outside /tmp, which a contained run has a
// private copy of.
#include "store_screenshots_app/run/store_screenshots_run.h"

#include "base/async.h"
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "store_screenshots_app/tests/support/loopback_port.h"
#include "terminal/backend/varnel_terminal_backend.h"
#include "toolchain/testing/coding_tool_stand_in.h"
#include "toolchain/testing/processes_working_in.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using varnel::toolchain::testing::processesWorkingIn;
using namespace varnel::store_screenshots_app;
using varnel::testing::pumpUntil;
using varnel::store_screenshots_app::support::listening;
using varnel::testing::runTask;

namespace {

// An upper bound for waits on real processes. The waits stop as soon as their condition holds, so
// a passing test does not use it up.
constexpr std::chrono::seconds containedLimit{60};

class StoreScreenshotsRunTest : public ::testing::Test {
protected:
    StoreScreenshotsRunTest()
    {
        toolchain::testing::writeCodingToolStandIns(tools());
        // Has to come before scenario(), which writes its file into this folder.
        QDir().mkpath(project());
        // Every start records its arguments on one line; the tool then waits for a line.
        scenario("record_arguments\n");
        StoreScreenshotsRun::Options options;
        // Reads the member when it is asked, so a test can change trust after the run has been
        // made.
        options.trustOf = [this](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return trust; };
        // Called for each sandbox the run wants, so the size of sandboxes tells how many were
        // made. The copies kept here let a test look at a sandbox after the run has dropped it.
        options.sandbox = [this](QList<QString> extraHosts) {
            extraHostsOfSandboxes.append(extraHosts);
            std::shared_ptr<BuilderSandbox> sandbox = storeScreenshotsSandbox(extraHosts, &time);
            sandboxes.append(sandbox);
            return sandbox;
        };
        // The prefix ends in eleven digits of the last group and the counter adds the twelfth: the
        // first id ends in 1, the second in 2. The form holds for the first nine ids of a test.
        options.sessionId = [this] { return QStringLiteral("00000000-0000-4000-8000-00000000000") + QString::number(++sessionIds); };
        options.clock = &time;
        // With the run's timers on the fake time, its polling moves only when a test advances the
        // time.
        options.timers = &time;
        run = std::make_unique<StoreScreenshotsRun>(std::move(options));
    }
    ~StoreScreenshotsRunTest() override
    {
        // Closed here, while the event loop can still be run for it and the members it uses still
        // exist.
        if (run)
            runTask(run->close(), containedLimit);
        // Brings timers that are still set on the fake time due before the members go away.
        time.advance(std::chrono::hours(1));
    }

    QString tools() const { return dir.path() + QStringLiteral("/tools"); }
    QString project() const { return dir.path() + QStringLiteral("/app"); }
    void scenario(const QByteArray& text) const
    {
        // Puts a shell function before the test's own text. It turns the line breaks of the
        // arguments into spaces, because the prompt has several lines and a start must add exactly
        // one line to the log. Appending keeps the lines in the order of the starts.
        posix::writeFileSynced(project() + QStringLiteral("/.stand-in-scenario"),
                               "record_arguments() { printf '%s\\n' \"$(printf '%s' \"$arguments\" | tr '\\n' ' ')\" >> arguments.log; }\n" + text);
    }
    // Empty as long as no start has written the log, so it can be polled from the beginning.
    QList<QString> argumentLines() const
    {
        QFile file(project() + QStringLiteral("/arguments.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QCoro::Task<void> start()
    {
        return run->start(tools() + QStringLiteral("/claude"), QString(), project(),
                          StoreScreenshotsRequest{.appName = QStringLiteral("Shop"), .screensPath = QStringLiteral("./store-assets/screens")});
    }
    // Waits until the tool has started `count` times and waits for its line.
    bool toolStarted(qsizetype count) const
    {
        // The logged line shows that the tool ran, the other two that the run knows of it. The
        // count is a minimum, so a test that cares about extra starts must check the number
        // itself.
        return pumpUntil([&] { return argumentLines().size() >= count && run->session() && run->running(); }, containedLimit);
    }
    void endTool()
    {
        // The carriage return is what the Enter key sends to a terminal. It completes the line the
        // tool waits for, and the tool then ends with code 0.
        run->session()->backend()->write(QStringLiteral("exit 0\r"));
        ASSERT_TRUE(pumpUntil([&] { return !run->running(); }, containedLimit));
    }

    QTemporaryDir dir{QStringLiteral("/var/tmp/varnel-shots-XXXXXX")};
    varnel::testing::FakeTime time;
    core::WorkspaceTrust trust = core::WorkspaceTrust::trusted;
    // Filled together with the list below: entry i holds the hosts that sandbox i was made with.
    QList<QList<QString>> extraHostsOfSandboxes;
    QList<std::shared_ptr<BuilderSandbox>> sandboxes;
    int sessionIds = 0;
    // Declared last and so destroyed first, while the fake time it points to and the project
    // folder still exist.
    std::unique_ptr<StoreScreenshotsRun> run;
};

} // namespace

TEST_F(StoreScreenshotsRunTest, AnUntrustedRepositoryGetsTheRefusalAndNoProxy)
{
    trust = core::WorkspaceTrust::untrusted;
    // The start ends normally; the refusal is found in error() and is not thrown.
    runTask(start(), containedLimit);
    EXPECT_EQ(run->error(), StoreScreenshotsRun::untrustedMessage());
    EXPECT_TRUE(run->error()->startsWith(QStringLiteral("이 저장소를 신뢰하지 않아 Claude Code 세션을 시작하지 않았어요.")));
    // Trust is asked about before a sandbox is made, so a refusal leaves nothing behind to close.
    EXPECT_TRUE(sandboxes.isEmpty());
    EXPECT_EQ(run->session(), nullptr);
    EXPECT_FALSE(run->starting());
    // The root is kept even though nothing was started.
    EXPECT_EQ(run->projectRoot(), project());
}

TEST_F(StoreScreenshotsRunTest, TwoQuickStartsStartOneSession)
{
    // Both under way at once: the second is asked for while the first is starting.
    SharedOperation<void> first(start());
    SharedOperation<void> second(start());
    // The second start must also come to an end, though it makes no session of its own.
    runTask(second.future(), containedLimit);
    runTask(first.future(), containedLimit);
    ASSERT_TRUE(toolStarted(1)) << run->error().value_or(QString()).toStdString();
    EXPECT_EQ(sandboxes.size(), 1);
    EXPECT_EQ(argumentLines().size(), 1);
    EXPECT_TRUE(argumentLines().first().startsWith(QStringLiteral("--session-id 00000000-0000-4000-8000-000000000001 "
                                                                   "--dangerously-skip-permissions -- Shop 스토어 스크린샷 만들어줘.")))
        << argumentLines().first().toStdString();
}

TEST_F(StoreScreenshotsRunTest, RefusedHostsArePolledOnceEachAndAllowingThemResumesTheSameSession)
{
    // Only a start with --session-id asks for the host, so the resumed tool adds no new refusal
    // and the list can be checked as empty later. The host is asked for twice to show that it is
    // listed once. The file "requested" appears when both requests are over.
    scenario("record_arguments\n"
             "case \"$arguments\" in --session-id*) request_host blocked.example; request_host blocked.example;; esac\n"
             "touch requested\n");
    runTask(start(), containedLimit);
    ASSERT_TRUE(toolStarted(1)) << run->error().value_or(QString()).toStdString();
    ASSERT_TRUE(pumpUntil([&] { return QFileInfo::exists(project() + QStringLiteral("/requested")); }, containedLimit));
    // The refusals have happened, but the fake time has not moved, so the run has not polled for
    // them yet.
    EXPECT_TRUE(run->blockedHosts().isEmpty());
    time.advance(std::chrono::seconds(2));
    ASSERT_TRUE(pumpUntil([&] { return !run->blockedHosts().isEmpty(); }));
    EXPECT_EQ(run->blockedHosts(), QList<QString>{QStringLiteral("blocked.example")});

    // The tool is still running here, so this also has to end the first session and its sandbox
    // before the second takes over.
    runTask(run->allowAndResume({QStringLiteral("blocked.example")}), containedLimit);
    ASSERT_TRUE(toolStarted(2)) << run->error().value_or(QString()).toStdString();
    EXPECT_TRUE(argumentLines().at(1).startsWith(QStringLiteral("--resume 00000000-0000-4000-8000-000000000001 --dangerously-skip-permissions -- "
                                                                "막혔던 호스트(blocked.example)를 허용했어.")))
        << argumentLines().at(1).toStdString();
    EXPECT_TRUE(run->blockedHosts().isEmpty());
    EXPECT_EQ(run->allowedHosts(), QList<QString>{QStringLiteral("blocked.example")});
    ASSERT_EQ(sandboxes.size(), 2);
    EXPECT_TRUE(sandboxes.first()->isClosed());
    // The allowed host reaches the proxy through a new sandbox: the first one is closed, not
    // changed.
    EXPECT_EQ(extraHostsOfSandboxes.at(1), QList<QString>{QStringLiteral("blocked.example")});

    // A new start keeps what was allowed.
    runTask(start(), containedLimit);
    ASSERT_TRUE(toolStarted(3)) << argumentLines().join(u'\n').toStdString();
    EXPECT_EQ(extraHostsOfSandboxes.at(2), QList<QString>{QStringLiteral("blocked.example")});
    // Ends in 2, the next number after the first start, so resuming drew no id of its own.
    EXPECT_TRUE(argumentLines().at(2).startsWith(QStringLiteral("--session-id 00000000-0000-4000-8000-000000000002 ")));
}

TEST_F(StoreScreenshotsRunTest, AfterTheToolExitsTheBlockedHostsStayAndResumeStillWorks)
{
    scenario("record_arguments\nrequest_host first.example\n");
    runTask(start(), containedLimit);
    ASSERT_TRUE(toolStarted(1)) << run->error().value_or(QString()).toStdString();
    // Asks the sandbox itself. The run's own list depends on polling, and this test does not
    // advance the time.
    ASSERT_TRUE(pumpUntil([&] { return !sandboxes.first()->blockedHostsSince(Timestamp{}).isEmpty(); }, containedLimit));
    // Read now, because the sandbox is closed once the tool has ended.
    const int port = sandboxes.first()->proxy()->port();
    endTool();
    EXPECT_EQ(run->session()->exitCode(), 0);
    // No poll has come due, so the run must have collected the refusals when the tool ended. A
    // host refused just before the exit would be lost otherwise.
    EXPECT_EQ(run->blockedHosts(), QList<QString>{QStringLiteral("first.example")});
    EXPECT_TRUE(pumpUntil([&] { return sandboxes.first()->isClosed() && !listening(port); }));
    // Checked again after the sandbox has closed: the run's list must not depend on a sandbox that
    // is still open.
    EXPECT_EQ(run->blockedHosts(), QList<QString>{QStringLiteral("first.example")});

    runTask(run->allowAndResume({QStringLiteral("first.example")}), containedLimit);
    ASSERT_TRUE(toolStarted(2));
    EXPECT_TRUE(argumentLines().at(1).startsWith(QStringLiteral("--resume 00000000-0000-4000-8000-000000000001 ")))
        << argumentLines().join(u'\n').toStdString();
}

TEST_F(StoreScreenshotsRunTest, CloseLeavesNoProcessAndNoListeningProxy)
{
    runTask(start(), containedLimit);
    ASSERT_TRUE(toolStarted(1)) << run->error().value_or(QString()).toStdString();
    ASSERT_EQ(sandboxes.size(), 1);
    const int port = sandboxes.first()->proxy()->port();
    // At least one, since the launcher around the tool may count as well as the tool itself.
    EXPECT_GE(processesWorkingIn(project()), 1);
    EXPECT_TRUE(listening(port));
    runTask(run->close(), containedLimit);
    EXPECT_FALSE(run->running());
    // Processes can take a moment to disappear after close(), so this is polled, while the port
    // must be free at once.
    EXPECT_TRUE(pumpUntil([&] { return processesWorkingIn(project()) == 0; }, std::chrono::seconds(10)));
    EXPECT_FALSE(listening(port));
    // Closed for good.
    runTask(start(), containedLimit);
    // Still the one from before: a start after close() makes no new sandbox.
    EXPECT_EQ(sandboxes.size(), 1);
}

TEST_F(StoreScreenshotsRunTest, AToolThatCannotStartIsTheRunsErrorAndClosesItsSandbox)
{
    // The trust check passes and the sandbox is made before the missing program is noticed, so
    // this failure has something to clean up.
    runTask(run->start(tools() + QStringLiteral("/missing"), QString(), project(), StoreScreenshotsRequest{.appName = QStringLiteral("Shop")}),
            containedLimit);
    ASSERT_TRUE(run->error());
    EXPECT_TRUE(run->error()->startsWith(QStringLiteral("Claude Code 를 시작하지 못했어요. "))) << run->error()->toStdString();
    ASSERT_EQ(sandboxes.size(), 1);
    EXPECT_TRUE(sandboxes.first()->isClosed());
    EXPECT_FALSE(run->starting());
    EXPECT_FALSE(run->running());
}

TEST(StoreScreenshotsRunResults, TheAppFolderOnlyWhenItsNameIsOnePlainSegment)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("store-assets/Shop"));
    // A real folder beside store-assets, so "../elsewhere" leads to something that exists. It must
    // be turned down for its form and not because it is missing.
    QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
    const QString assets = dir.path() + QStringLiteral("/store-assets");
    // Shop has a folder and gives it. Other is a plain name without one and falls back to
    // store-assets. The last three are not plain segments and fall back too; the backslash form is
    // refused although it is no separator on Linux.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("Shop"), assets + QStringLiteral("/Shop")},
        {QStringLiteral("Other"), assets},
        {QStringLiteral(".."), assets},
        {QStringLiteral("../elsewhere"), assets},
        {QStringLiteral("..\\elsewhere"), assets},
    };
    for (const auto& c : cases) {
        // Untrusted, so nothing is launched: only the request and root are kept.
        StoreScreenshotsRun run(StoreScreenshotsRun::Options{
            .trustOf = [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::untrusted; }});
        // Without a start there is no project root to look in.
        EXPECT_EQ(run.resultsFolder(), std::nullopt);
        runTask(run.start(QStringLiteral("claude"), QString(), dir.path(), StoreScreenshotsRequest{.appName = c.name}));
        EXPECT_EQ(run.resultsFolder(), c.expected) << c.name.toStdString();
    }
    // With store-assets itself gone there is nothing to fall back to, so even a plain name gives
    // no folder.
    QDir(assets).removeRecursively();
    StoreScreenshotsRun run(StoreScreenshotsRun::Options{
        .trustOf = [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::untrusted; }});
    runTask(run.start(QStringLiteral("claude"), QString(), dir.path(), StoreScreenshotsRequest{.appName = QStringLiteral("Shop")}));
    EXPECT_EQ(run.resultsFolder(), std::nullopt);
}
