#include "store_screenshots_app/setup/store_screenshots_setup.h"

#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "store_screenshots_app/tests/support/screenshots_launcher.h"
#include "toolchain/testing/coding_tool_stand_in.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::store_screenshots_app;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Both plugins are on and Figma names one server, so a check goes on to ask for that server's
// status.
const QByteArray everythingEnabled = R"([{"id":"store-screenshots@varnel","enabled":true},
  {"id":"figma@claude-plugins-official","enabled":true,"mcpServers":{"figma":{}}}])";

// The setup gets the launcher through a function and the clock by address, so both are members
// declared before it and are destroyed after it.
class StoreScreenshotsSetupTest : public ::testing::Test {
protected:
    StoreScreenshotsSetupTest()
    {
        toolchain::testing::writeCodingToolStandIns(tools());
        QDir().mkpath(project());
        launcher = support::launcherWithPath(tools() + QStringLiteral(":/usr/bin:/bin"));
        setup = std::make_unique<StoreScreenshotsSetup>([this] { return launcher; }, settings, &time);
    }
    // Closing comes first, so the setup has let go of its work while its launcher and clock still
    // exist. The clock then runs out any sleeps that are left.
    ~StoreScreenshotsSetupTest() override
    {
        runTask(setup->close());
        time.advance(std::chrono::hours(1));
    }

    QString tools() const { return dir.path() + QStringLiteral("/tools"); }
    QString project(const QString& name = QStringLiteral("app")) const { return dir.path() + u'/' + name; }
    // The parent folder is created on the way, so a test can script a second project without
    // preparing it.
    void write(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).path());
        posix::writeFileSynced(path, bytes);
    }
    // The stand-in's calls so far, one argument line each.
    QList<QString> calls() const
    {
        // Before the first call there is no file, which reads as an empty list and lets a test
        // prove that nothing was started.
        QFile file(tools() + QStringLiteral("/claude.calls"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // A check asks for the version once, so counting these lines counts the checks that reached
    // the tool.
    qsizetype checks() const { return calls().count(QStringLiteral("--version")); }

    QTemporaryDir dir;
    varnel::testing::FakeTime time;
    core::testing::InMemoryPreferencesStore preferences;
    // The store is given the address of the preferences, which therefore have to be declared above
    // it.
    std::shared_ptr<settings_app::AgentSettingsStore> settings = std::make_shared<settings_app::AgentSettingsStore>(&preferences);
    std::shared_ptr<core::ProcessLauncher> launcher;
    std::unique_ptr<StoreScreenshotsSetup> setup;
};

TEST_F(StoreScreenshotsSetupTest, MissingFigmaPluginIsReportedWithoutAskingItsServer)
{
    // The banner goes in front of the plugin list, so this check also covers finding the list
    // behind other text in a real run.
    write(project() + QStringLiteral("/.stand-in-banner"), "Plugins (2 marketplaces)\n");
    write(project() + QStringLiteral("/.stand-in-plugins.json"), R"([{"id":"store-screenshots@varnel","enabled":false}])");
    write(project() + QStringLiteral("/.stand-in-marketplaces.json"), R"([{"name":"varnel"},{"name":"claude-plugins-official"}])");
    runTask(setup->probe(project()));

    ASSERT_TRUE(setup->readiness());
    const StoreScreenshotsReadiness& readiness = *setup->readiness();
    EXPECT_EQ(readiness.problem, std::nullopt);
    EXPECT_EQ(readiness.executable, tools() + QStringLiteral("/claude"));
    EXPECT_EQ(readiness.version, QStringLiteral("claude 0.0.0-stand-in"));
    ASSERT_TRUE(readiness.inventory);
    EXPECT_EQ(readiness.inventory->storeScreenshots, ClaudePluginState::disabled);
    EXPECT_EQ(readiness.inventory->figmaPlugin, ClaudePluginState::missing);
    // The default server name is filled in even though the plugin is missing.
    EXPECT_EQ(readiness.inventory->figmaServer, QStringLiteral("plugin:figma:figma"));
    EXPECT_EQ(readiness.mcpStatus, FigmaMcpStatus(FigmaMcpMissing{}));
    EXPECT_EQ(readiness.missingSteps, (QList<ClaudeSetupStep>{ClaudeSetupStep::enableStoreScreenshots, ClaudeSetupStep::installFigma}));
    EXPECT_FALSE(readiness.canStart());
    EXPECT_FALSE(setup->checking());
    // A server of a plugin that is not installed cannot answer, so the missing status has to come
    // from the inventory alone.
    for (const QString& call : calls())
        EXPECT_FALSE(call.startsWith(QStringLiteral("mcp "))) << call.toStdString();
}

TEST_F(StoreScreenshotsSetupTest, AnEnabledFigmaPluginIsAskedForItsServerStatus)
{
    write(project() + QStringLiteral("/.stand-in-plugins.json"), everythingEnabled);
    write(project() + QStringLiteral("/.stand-in-marketplaces.json"), R"([{"name":"varnel"},{"name":"claude-plugins-official"}])");
    write(project() + QStringLiteral("/.stand-in-mcp-get"), "plugin:figma:figma:\n  Scope: plugin\n  Status: ✓ Connected\n");
    runTask(setup->probe(project()));
    ASSERT_TRUE(setup->readiness());
    EXPECT_EQ(setup->readiness()->mcpStatus, FigmaMcpStatus(FigmaMcpConnected{}));
    EXPECT_TRUE(setup->readiness()->canStart());
    EXPECT_TRUE(calls().contains(QStringLiteral("mcp get plugin:figma:figma")));

    QFile::remove(project() + QStringLiteral("/.stand-in-mcp-get"));
    runTask(setup->probe(project()));
    EXPECT_EQ(setup->readiness()->mcpStatus, FigmaMcpStatus(FigmaMcpMissing{}));
}

TEST_F(StoreScreenshotsSetupTest, ProblemsOfTheToolBecomeTheReadinessProblem)
{
    settings_app::AgentLaunchProfile profile;
    profile.agent = settings_app::CodingAgent::claude;
    // A path set in the profile is used as it is. A wrong one is reported as a problem and not
    // replaced by the claude found on the search path.
    profile.executable = tools() + QStringLiteral("/no-such-claude");
    profile.model = QStringLiteral("opus");
    runTask(settings->save(profile, false));
    runTask(setup->probe(project()));
    ASSERT_TRUE(setup->readiness());
    EXPECT_EQ(setup->readiness()->executable, std::nullopt);
    // The model comes from the saved profile, so it is known even when the tool is not.
    EXPECT_EQ(setup->readiness()->model, QStringLiteral("opus"));
    EXPECT_EQ(setup->readiness()->problem, QStringLiteral("Claude Code CLI(") + profile.executable
                                              + QStringLiteral(")를 찾지 못했어요. 설치한 뒤 다시 확인하거나 에이전트 설정에서 실행 경로를 지정해 주세요."));

    profile.executable.clear();
    runTask(settings->save(profile, false));
    write(project() + QStringLiteral("/.stand-in-scenario"),
          "case \"$1 $2\" in \"plugin list\") echo 'not logged in' >&2; exit 2 ;; esac\n");
    runTask(setup->probe(project()));
    // The executable stays filled in because it was found before the failing call, while the
    // version is not published with a check that broke off.
    EXPECT_EQ(setup->readiness()->executable, tools() + QStringLiteral("/claude"));
    EXPECT_EQ(setup->readiness()->version, std::nullopt);
    EXPECT_EQ(setup->readiness()->problem,
              QStringLiteral("Claude Code 상태를 확인하지 못했어요. claude plugin list 실패(종료 코드 2) · not logged in"));
}

// The step writes 20000 letters and then coloured text with carriage returns and a bell. The log
// must keep its newest part, because the reason for a failure stands at the end, and it is cut to
// exactly installLogLimit characters after cleaning.
TEST_F(StoreScreenshotsSetupTest, AFailingStepKeepsACleanBoundedLogAndSetsTheAccessHint)
{
    write(project() + QStringLiteral("/.stand-in-plugins.json"), R"([{"id":"store-screenshots@varnel","enabled":false}])");
    write(project() + QStringLiteral("/.stand-in-marketplaces.json"), R"([{"name":"varnel"},{"name":"claude-plugins-official"}])");
    // The enable step prints more than the log keeps, then fails like a refused clone.
    write(project() + QStringLiteral("/.stand-in-scenario"),
          "case \"$1 $2\" in \"plugin enable\")\n"
          "  head -c 20000 /dev/zero | tr '\\0' 'y'; printf '\\r\\n'\n"
          "  printf '\\033[31mremote: authentication FAILED\\033[0m\\r\\n\\007' >&2; exit 128 ;;\n"
          "esac\n");
    runTask(setup->probe(project()));
    runTask(setup->install());

    EXPECT_TRUE(setup->accessHint());
    EXPECT_EQ(setup->error(), QStringLiteral("store-screenshots 켜기에 실패했어요(종료 코드 128). 아래 기록을 확인해 주세요."));
    const QString log = setup->installLog();
    EXPECT_EQ(log.size(), StoreScreenshotsSetup::installLogLimit);
    EXPECT_TRUE(log.endsWith(QStringLiteral("y\nremote: authentication FAILED\n"))) << log.right(80).toStdString();
    EXPECT_FALSE(log.contains(QChar(0x1b)));
    EXPECT_FALSE(log.contains(u'\r'));
    EXPECT_FALSE(log.contains(QChar(0x07)));
    // The failing step stopped the install, and a check followed it.
    EXPECT_FALSE(calls().contains(QStringLiteral("plugin install figma@claude-plugins-official")));
    // One check is the test's own probe and the other is the one install makes after it stops, so
    // readiness reflects what the failed step left behind.
    EXPECT_EQ(checks(), 2);
    EXPECT_FALSE(setup->installing());
}

// No files describe plugins or marketplaces here, so the check finds nothing set up and the
// install has to go through the complete list of steps.
TEST_F(StoreScreenshotsSetupTest, InstallRunsEveryMissingStepAndLogsEachCommand)
{
    runTask(setup->probe(project()));
    runTask(setup->install());
    EXPECT_EQ(setup->error(), std::nullopt);
    EXPECT_FALSE(setup->accessHint());
    // A command is logged behind a dollar sign and followed by its output, and the official
    // marketplace is added before the second one.
    EXPECT_TRUE(setup->installLog().startsWith(QStringLiteral("$ claude plugin marketplace add anthropics/claude-plugins-official\n"
                                                                "Added marketplace anthropics/claude-plugins-official\n"
                                                                "$ claude plugin marketplace add varnel-labs/varnel-claude-plugins\n")))
        << setup->installLog().toStdString();
    EXPECT_TRUE(calls().contains(QStringLiteral("plugin install figma@claude-plugins-official")));
}

TEST_F(StoreScreenshotsSetupTest, AStepThatNeverEndsIsStoppedAfterThreeMinutes)
{
    write(project() + QStringLiteral("/.stand-in-plugins.json"), R"([{"id":"store-screenshots@varnel","enabled":false}])");
    write(project() + QStringLiteral("/.stand-in-marketplaces.json"), R"([{"name":"varnel"},{"name":"claude-plugins-official"}])");
    write(project() + QStringLiteral("/.stand-in-scenario"), "case \"$1 $2\" in \"plugin enable\") exec sleep 600 ;; esac\n");
    runTask(setup->probe(project()));
    // Earlier checks may have left sleeps on the clock, so a higher number than this one shows
    // that the step's own time limit has begun.
    const int waiting = time.sleepers();
    auto install = setup->install();
    // The recorded call shows that the step has really started; moving the clock any sooner could
    // miss its limit.
    ASSERT_TRUE(pumpUntil([&] {
        return time.sleepers() > waiting && calls().contains(QStringLiteral("plugin enable store-screenshots@varnel"));
    }));
    time.advance(StoreScreenshotsSetup::installTimeout);
    runTask(std::move(install));
    EXPECT_EQ(setup->error(),
              QStringLiteral("설치 명령이 3분 안에 끝나지 않아 멈췄어요. 터미널에서 같은 명령을 직접 실행해 확인해 주세요."));
    // A step that ran out of time says nothing about access, so the hint stays off, yet the usual
    // check after the install still takes place.
    EXPECT_FALSE(setup->accessHint());
    EXPECT_FALSE(setup->installing());
    EXPECT_EQ(checks(), 2);
}

TEST_F(StoreScreenshotsSetupTest, LogCleaningDropsControlSequences)
{
    // Colour sequences go as a whole, not just their escape character, or "[1;32m" would remain in
    // the text. Carriage returns and the characters 0x01 and 0x7f are dropped, while tabs and line
    // feeds stay: "tab\x01\x7f\r end" becomes "tab end".
    EXPECT_EQ(StoreScreenshotsSetup::cleanLogText(QStringLiteral("\x1b[1;32mok\x1b[0m\r\n\ttab\x01\x7f\r end\n")),
              QStringLiteral("ok\n\ttab end\n"));
}

TEST_F(StoreScreenshotsSetupTest, OnlyTheLatestProbePublishes)
{
    const QString other = project(QStringLiteral("other"));
    write(project() + QStringLiteral("/.stand-in-plugins.json"), everythingEnabled);
    write(other + QStringLiteral("/.stand-in-plugins.json"), "[]");
    // A finished answer for the first project is needed as a starting point, since the test is
    // about when that answer is dropped.
    runTask(setup->probe(project()));
    ASSERT_TRUE(setup->readiness());
    ASSERT_EQ(setup->readiness()->inventory->storeScreenshots, ClaudePluginState::enabled);

    QList<std::optional<StoreScreenshotsReadiness>> published;
    QObject::connect(setup.get(), &StoreScreenshotsSetup::readinessChanged, [&] { published.append(setup->readiness()); });
    auto first = setup->probe(project());
    // Checking the same project again keeps the old answer visible until a new one arrives.
    EXPECT_TRUE(setup->readiness());
    auto second = setup->probe(other);
    // Another project's old answer is gone at once.
    EXPECT_FALSE(setup->readiness());
    EXPECT_TRUE(setup->checking());
    // Both tasks are awaited to the end, so a late answer of the first check would have had its
    // chance to be published.
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_FALSE(setup->checking());
    // The two changes are the clearing when the project switched and the answer of the second
    // check. A third would mean that the overtaken check had published as well.
    ASSERT_EQ(published.size(), 2);
    EXPECT_EQ(published.at(0), std::nullopt);
    ASSERT_TRUE(published.at(1));
    EXPECT_EQ(published.at(1)->inventory->storeScreenshots, ClaudePluginState::missing);
}

TEST_F(StoreScreenshotsSetupTest, EachLoginExitChecksOnceAndOnlyTwoEndedSessionsStayAlive)
{
    write(project() + QStringLiteral("/.stand-in-plugins.json"), everythingEnabled);
    runTask(setup->probe(project()));
    // A QPointer turns null when its session is destroyed, so the list shows which sessions are
    // still alive without keeping them so.
    QList<QPointer<terminal::VarnelXtermSession>> sessions;
    for (int round = 1; round <= 3; ++round) {
        runTask(setup->startFigmaLogin());
        ASSERT_NE(setup->loginSession(), nullptr) << setup->error().value_or(QString()).toStdString();
        sessions.append(setup->loginSession());
        // The first probe is check 1 and each login that ends adds one, so round 2 waits for a
        // count of 3. Waiting for the check to finish keeps the rounds from overlapping.
        ASSERT_TRUE(pumpUntil([&] { return !setup->loginSession()->isRunning() && checks() == 1 + round && !setup->checking(); }));
        // Closing takes the session out of loginSession() at once, but the object lives on for a
        // while as one of the ended sessions.
        setup->closeFigmaLogin();
        EXPECT_EQ(setup->loginSession(), nullptr);
    }
    EXPECT_TRUE(calls().contains(QStringLiteral("mcp login plugin:figma:figma")));
    // The third ended session pushes out the oldest. This is waited for because the object need
    // not vanish at the moment of closing.
    ASSERT_TRUE(pumpUntil([&] { return sessions.at(0).isNull(); }));
    EXPECT_FALSE(sessions.at(1).isNull());
    EXPECT_FALSE(sessions.at(2).isNull());
    EXPECT_EQ(checks(), 4);
}

TEST_F(StoreScreenshotsSetupTest, ALoginThatCannotStartIsReported)
{
    write(project() + QStringLiteral("/.stand-in-plugins.json"), everythingEnabled);
    runTask(setup->probe(project()));
    // The tool disappears after a good check, so the failure arises when the login starts and not
    // in the readiness.
    QFile::remove(tools() + QStringLiteral("/claude"));
    runTask(setup->startFigmaLogin());
    EXPECT_EQ(setup->loginSession(), nullptr);
    ASSERT_TRUE(setup->error());
    // Only the opening words are compared, because the rest comes from the underlying failure.
    EXPECT_TRUE(setup->error()->startsWith(QStringLiteral("Figma 로그인을 시작하지 못했어요. "))) << setup->error()->toStdString();
}

// The calls must still finish when awaited, but start no tool and publish nothing. The fixture
// closes the setup once more at the end, so a second close has to be harmless.
TEST_F(StoreScreenshotsSetupTest, NothingHappensAfterClose)
{
    runTask(setup->close());
    runTask(setup->probe(project()));
    runTask(setup->install());
    EXPECT_FALSE(setup->readiness());
    EXPECT_FALSE(setup->checking());
    EXPECT_EQ(checks(), 0);
}

} // namespace
