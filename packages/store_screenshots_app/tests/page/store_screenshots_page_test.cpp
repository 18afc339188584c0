// The page over a real controller: the stand-in coding tool answers the checks, stand-in simulator
// tools list the devices, and a run goes through the contained launcher behind the real proxy.
// Outside /tmp, which a contained run has a private copy of.
#include "store_screenshots_app/page/store_screenshots_page.h"

#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "store_screenshots_app/tests/support/screenshots_launcher.h"
#include "terminal/backend/varnel_terminal_backend.h"
#include "toolchain/testing/coding_tool_stand_in.h"
#include "toolchain/testing/stand_in.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::store_screenshots_app;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// For waits that span real processes, such as a contained run starting or ending, which need more
// room than a turn of the event loop.
constexpr std::chrono::seconds pageRunLimit{60};

// Both marketplaces are present in every test, so an empty plug-in list leaves exactly two steps
// to install.
const QByteArray pageMarketplaces = R"([{"name":"varnel"},{"name":"claude-plugins-official"}])";
const QByteArray readyPlugins = R"([{"id":"store-screenshots@varnel","enabled":true},
  {"id":"figma@claude-plugins-official","enabled":true,"mcpServers":{"figma":{}}}])";

// The controller as the application makes it, with the test's simulator tools and a run that asks
// the test's clock and trusts every repository (the page asks the person first).
class PageController : public StoreScreenshotsController {
public:
    // Every controller starts from its own empty draft, so no choice carries over between tests.
    // The same fake clock goes to the base class and, through time_, to the run.
    PageController(std::shared_ptr<core::ProcessLauncher> launcher, std::shared_ptr<settings_app::AgentSettingsStore> settings,
                   varnel::testing::FakeTime* time)
        : StoreScreenshotsController(std::make_shared<StoreScreenshotsDraftSignal>(StoreScreenshotsDraft::empty()), std::move(launcher),
                                     std::move(settings), std::chrono::milliseconds(2000), time),
          time_(time)
    {
    }

protected:
    std::unique_ptr<StoreScreenshotsCapture> makeCapture() override
    {
        SimulatorTools::Options options;
        options.isMacOS = true;
        // Holds no variables, so the settings of this machine do not enter the options.
        options.environment = QProcessEnvironment();
        return std::make_unique<StoreScreenshotsCapture>(launcherSource(), timers(), options);
    }
    std::unique_ptr<StoreScreenshotsRun> makeRun() override
    {
        StoreScreenshotsRun::Options options;
        options.trustOf = [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::trusted; };
        // Captures the controller to reach time_, so the run must not outlive it. Hosts the person
        // allows arrive as extraHosts and pass straight into the sandbox.
        options.sandbox = [this](QList<QString> extraHosts) { return storeScreenshotsSandbox(extraHosts, time_); };
        // Clock and timers are the same fake time: the run polls for refused hosts only when a
        // test advances it.
        options.clock = time_;
        options.timers = time_;
        return std::make_unique<StoreScreenshotsRun>(std::move(options));
    }

private:
    // Not owned. The fixture declares its clock before the controller, so the clock is destroyed
    // after it.
    varnel::testing::FakeTime* time_;
};

class StoreScreenshotsPageTest : public ::testing::Test {
protected:
    StoreScreenshotsPageTest()
    {
        toolchain::testing::writeCodingToolStandIns(tools());
        // `which` looks only beside itself, so that tools of this machine are never found.
        tool("which", "here=$(dirname \"$0\")\n[ -x \"$here/$1\" ] && { echo \"$here/$1\"; exit 0; }\nexit 1\n");
        // Both simulator tools note their calls beside themselves, as the coding tool does.
        tool("xcrun", "printf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/xcrun.calls\"\n"
                      "case \"$2\" in\n"
                      "  list) echo '{\"devices\":{\"com.apple.CoreSimulator.SimRuntime.iOS-18-0\":["
                      "{\"state\":\"Booted\",\"udid\":\"PAD\",\"name\":\"iPad Air\"}]}}' ;;\n"
                      "esac\nexit 0\n");
        // The call is noted before it is answered, so failed calls count too. Anything other than
        // `devices` ends with code 3.
        tool("adb", "printf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/adb.calls\"\n"
                    "[ \"$1\" = devices ] && { echo 'emulator-5554 device model:Pixel_8'; exit 0; }\nexit 3\n");
        QDir().mkpath(project());
        write(QStringLiteral(".stand-in-marketplaces.json"), pageMarketplaces);
        launcher = support::launcherWithPath(tools() + QStringLiteral(":/usr/bin:/bin"));
        controller = std::make_unique<PageController>(launcher, settings, &time);
    }
    ~StoreScreenshotsPageTest() override
    {
        // The tool calls the page set off wait on this test's clock, so they end before it goes.
        pumpUntil([&] {
            return !controller->setup().checking() && !controller->setup().installing() && !controller->capture().loadingDevices()
                && !controller->capture().capturing();
        }, pageRunLimit);
        // The page goes before the controller closes, since its model works on that controller.
        scene.reset();
        // Also ends a session that a test left running, hence the long limit.
        runTask(controller->close(), pageRunLimit);
        // Whatever still waits on the fake clock comes due here, while the fixture's members are
        // all alive.
        time.advance(std::chrono::hours(1));
    }

    QString tools() const { return dir.path() + QStringLiteral("/tools"); }
    QString project() const { return dir.path() + QStringLiteral("/app"); }
    void tool(const char* name, const QByteArray& body) const
    {
        toolchain::testing::writeStandIn(tools() + u'/' + QString::fromUtf8(name), body);
    }
    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = project() + u'/' + relative;
        // Makes missing parent folders, so a nested path such as
        // store-assets/screens/01_phone_store.png can be written in one call.
        QDir().mkpath(QFileInfo(path).path());
        posix::writeFileSynced(path, bytes);
    }
    // How many calls of the stand-in `name` began with `start`.
    qsizetype calls(const char* name, const QString& start = {}) const
    {
        QFile log(tools() + u'/' + QString::fromUtf8(name) + QStringLiteral(".calls"));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        const QList<QString> lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // An empty `start` matches every line, so calls("adb") gives the total.
        return std::count_if(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.startsWith(start); });
    }
    // The check waits in its plug-in listing until the test writes "go".
    void holdTheCheck() const
    {
        // The loop looks for `go` by a relative name, which works because the tool runs in the
        // project folder, where write() puts it. Call this before show(), as building the page
        // starts the check.
        write(QStringLiteral(".stand-in-scenario"),
              "case \"$1 $2\" in \"plugin list\") while [ ! -f go ]; do sleep 0.05; done ;; esac\n");
    }
    void everythingReady() const
    {
        // Ready takes both answers: the two plug-ins enabled and the Figma server connected. They
        // have to be on disk before show() starts the check.
        write(QStringLiteral(".stand-in-plugins.json"), readyPlugins);
        write(QStringLiteral(".stand-in-mcp-get"), "Status: ✓ Connected\n");
    }
    // A small screen, so the thumbnail has a picture to show.
    void oneCapture() const
    {
        QImage screen(180, 320, QImage::Format_RGB32);
        screen.fill(QColor(QStringLiteral("#3B82F6")));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        screen.save(&buffer, "PNG");
        // The file alone makes it a capture; the page finds it when it is built or when the
        // captures are refreshed.
        write(QStringLiteral("store-assets/screens/01_phone_store.png"), png);
    }

    // The page at `size`, for the project unless `withProject` is off.
    StoreScreenshotsPageModel& show(QSize size = {1200, 900}, bool withProject = true)
    {
        // The renewed window's own dark theme, as the main window draws its pages.
        scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent }"),
                                                     QStringList{QStringLiteral("varnel.ui")}, size, QStringLiteral("VarnelTheme.dark"));
        EXPECT_TRUE(scene->ok()) << scene->errors();
        StoreScreenshotsPageInputs inputs;
        inputs.controller = controller.get();
        if (withProject)
            inputs.projectRoot = project();
        // The callbacks stand in for dialogs and the browser: they note what was asked and answer
        // from fixture members.
        inputs.chooseProject = [this] { ++projectChoices; };
        inputs.openExternally = [this](QUrl address) { opened.append(address); };
        // pickedFolder and trustAnswer are read when the question comes, so a test may change them
        // after the page is up.
        inputs.pickDirectory = [this]() -> QCoro::Task<std::optional<QString>> { co_return pickedFolder; };
        inputs.confirmTrust = [this](QQuickItem*, QString path, QString note) -> QCoro::Task<std::optional<core::WorkspaceTrust>> {
            trustQuestions.append(path + u'|' + note);
            co_return trustAnswer;
        };
        // Handed over at this point, unlike the answers above, so a test has to set kitUrl before
        // show().
        inputs.kitUrl = kitUrl;
        page = createStoreScreenshotsPage(std::move(inputs), scene->item(QStringLiteral("host")));
        EXPECT_NE(page, nullptr);
        // The page's size is set apart from the window's, which lets a test narrow the page alone.
        page->setSize(size);
        model = page->findChild<StoreScreenshotsPageModel*>();
        return *model;
    }
    // Lays the page out and lets its panels settle into their looks.
    void settle()
    {
        scene->grab();
        // Twenty steps of 16 ms take the scene and the animation driver 320 ms forward together.
        // The grab before them lays the page out, so that the animations start from final
        // positions; the one after draws the end state.
        for (int i = 0; i < 20; ++i) {
            scene->step(std::chrono::milliseconds(16));
            animations.advance(16);
        }
        scene->grab();
    }
    bool checked() const
    {
        // Readiness alone is not enough: after an earlier check it still holds the old answer
        // while a new check runs.
        return pumpUntil([&] { return controller->setup().readiness() && !controller->setup().checking(); });
    }
    QQuickItem* item(const char* key) const { return scene->item(QString::fromUtf8(key)); }
    // A text's text or a button's label.
    QString text(const char* key) const
    {
        // The key has to name an item that exists. Text items have no `label` property, so an
        // invalid value leads to `text`.
        QQuickItem* found = item(key);
        const QVariant label = found->property("label");
        return label.isValid() ? label.toString() : found->property("text").toString();
    }
    bool active(const char* key) const { return item(key)->property("active").toBool(); }
    // isVisible() takes the parents into account, so an item inside a hidden card counts as not
    // shown.
    bool shown(const char* key) const { return item(key)->isVisible(); }

    // Members are destroyed in reverse order, so the folder with the tools and the project goes
    // last, after everything that may still use it.
    QTemporaryDir dir{QStringLiteral("/var/tmp/varnel-shots-page-XXXXXX")};
    // Before the scene, so that it outlives it.
    vexa_kit::ManualAnimationDriver animations;
    varnel::testing::FakeTime time;
    // The settings store keeps a pointer to these preferences, so they are declared first.
    core::testing::InMemoryPreferencesStore preferences;
    std::shared_ptr<settings_app::AgentSettingsStore> settings = std::make_shared<settings_app::AgentSettingsStore>(&preferences);
    std::shared_ptr<core::ProcessLauncher> launcher;
    std::unique_ptr<PageController> controller;
    std::unique_ptr<vexa_kit::KitScene> scene;
    // Neither pointer owns anything; both are set by show() and must not be used once the scene is
    // gone.
    QQuickItem* page = nullptr;
    StoreScreenshotsPageModel* model = nullptr;
    int projectChoices = 0;
    QList<QUrl> opened;
    // Empty plays a picker that the person cancelled.
    std::optional<QString> pickedFolder;
    QString kitUrl = QStringLiteral("https://www.figma.com/design/kit");
    // Three answers are possible: trusted, untrusted, and none when the question is dismissed.
    std::optional<core::WorkspaceTrust> trustAnswer = core::WorkspaceTrust::trusted;
    QList<QString> trustQuestions;
};

} // namespace

TEST_F(StoreScreenshotsPageTest, TheRunCardStandsBesideTheOthersFromElevenHundredWide)
{
    show({1100, 500});
    // Positions are valid only after a grab has laid the page out, so one follows each change of
    // size.
    scene->grab();
    QQuickItem* run = item("store.runCard");
    EXPECT_GT(run->x(), 0);
    EXPECT_EQ(run->y(), 0);
    EXPECT_EQ(run->property("terminalHeight").toDouble(), 360);

    // One pixel below the limit, on the same page: the card moves under the others instead of
    // being built again, so `run` stays usable.
    page->setSize({1099, 1000});
    scene->grab();
    EXPECT_EQ(run->x(), 0);
    EXPECT_GT(run->y(), item("store.setupCard")->height());
    EXPECT_EQ(run->property("terminalHeight").toDouble(), 550);
    // A page of 1099 is at least 700 wide and so has a padding of 32 on both sides, which leaves
    // 1035.
    EXPECT_EQ(run->width(), 1099 - 2 * 32);
}

TEST_F(StoreScreenshotsPageTest, WithoutAProjectThePageLeadsToTheProjectList)
{
    show({900, 700}, false);
    EXPECT_TRUE(shown("store.noProject"));
    EXPECT_FALSE(shown("store.cards"));
    // Emits the button's signal directly, so the handler has run when the call returns. It does
    // not show that the button was enabled; tests ask active() for that.
    QMetaObject::invokeMethod(item("store.chooseProject"), "pressed");
    EXPECT_EQ(projectChoices, 1);
    EXPECT_FALSE(controller->setup().checking()) << "nothing to check without a project";
}

TEST_F(StoreScreenshotsPageTest, MissingStepsShowTheirCommandsUntilTheInstallWrites)
{
    // No plug-ins at all, while the constructor's marketplaces are there: two installs remain and
    // no marketplace step.
    write(QStringLiteral(".stand-in-plugins.json"), "[]");
    // Installing waits until the test lets it go on.
    write(QStringLiteral(".stand-in-scenario"),
          "case \"$1 $2\" in \"plugin install\") while [ ! -f go ]; do sleep 0.05; done ;; esac\n");
    StoreScreenshotsPageModel& m = show();
    ASSERT_TRUE(checked());
    EXPECT_EQ(text("store.install"), QStringLiteral("설치 (2단계)"));
    EXPECT_EQ(text("store.commands"),
              QStringLiteral("실행할 명령: claude plugin install store-screenshots@varnel → claude plugin install figma@claude-plugins-official"));
    const QVariantList rows = m.statusRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("detail")).toString(), QStringLiteral("설치 안 됨"));
    // Without the plug-in there is no login to report, so the row names what is missing first.
    EXPECT_EQ(rows.at(3).toMap().value(QStringLiteral("detail")).toString(), QStringLiteral("Figma 플러그인이 필요해요"));

    QMetaObject::invokeMethod(item("store.install"), "pressed");
    // The first line in the log proves that the install has begun. The missing `go` file then
    // holds it there, which gives the next expectations a stable moment to look at.
    ASSERT_TRUE(pumpUntil([&] { return !m.installLog().isEmpty(); }));
    EXPECT_EQ(text("store.install"), QStringLiteral("설치 중…"));
    EXPECT_FALSE(active("store.install"));
    EXPECT_FALSE(active("store.probe"));
    EXPECT_FALSE(m.figmaLoginEnabled());
    EXPECT_TRUE(text("store.commands").isEmpty());

    // The file stays, so the second install command passes its loop at once.
    write(QStringLiteral("go"), "");
    ASSERT_TRUE(pumpUntil([&] { return !controller->setup().installing() && !controller->setup().checking(); }, pageRunLimit));
    EXPECT_TRUE(active("store.probe"));
}

TEST_F(StoreScreenshotsPageTest, TheOptionsCardShowsStoresAndTheBrandColour)
{
    StoreScreenshotsPageModel& m = show();
    // Nothing is chosen in a fresh draft: one hint and a line for each of the three stores.
    EXPECT_EQ(text("store.targetLines").split(u'\n').size(), 4);
    EXPECT_TRUE(text("store.targetLines").startsWith(QStringLiteral("고르지 않으면 화면을 보고 정해요.\nApp Store: ")));
    QMetaObject::invokeMethod(item("store.target.googlePlay"), "pressed");
    EXPECT_EQ(text("store.targetLines"), QStringLiteral("Google Play: 휴대전화 1080×1920 · 그래픽 이미지 1024×500"));
    EXPECT_TRUE(item("store.target.googlePlay")->property("primary").toBool());

    // The short form doubles every digit, so #abc becomes #AABBCC.
    m.setBrandColor(QStringLiteral("#abc"));
    EXPECT_EQ(item("store.brandSwatch")->property("color").value<QColor>(), QColor(QStringLiteral("#AABBCC")));
    EXPECT_TRUE(m.brandColorProblem().isEmpty());
    m.setBrandColor(QStringLiteral("#ab"));
    // Two digits are no colour. The swatch turns fully transparent rather than keeping the last
    // good colour.
    EXPECT_EQ(item("store.brandSwatch")->property("color").value<QColor>().alpha(), 0);
    EXPECT_EQ(m.brandColorProblem(), QStringLiteral("#RRGGBB 형식으로 적어 주세요. 예: #FF5A1F"));

    QMetaObject::invokeMethod(item("store.exportJpg"), "pressed");
    EXPECT_TRUE(controller->draft().value().exportJpg);
    EXPECT_TRUE(text("store.exportJpg").startsWith(QStringLiteral("✓ ")));
    EXPECT_TRUE(shown("store.exportNote"));
}

TEST_F(StoreScreenshotsPageTest, ARunWaitsForScreensAndForTheCheck)
{
    // Before show(), or the check could get past the listing before it is held.
    holdTheCheck();
    show();
    // Before the first check has answered.
    EXPECT_EQ(text("store.prompt"), QStringLiteral("시뮬레이터 화면을 한 장 이상 찍어 주세요."));
    EXPECT_FALSE(active("store.start"));
    EXPECT_FALSE(shown("store.blockingMessage")) << "the problem is already in the prompt box";

    // A new file on disk does not show by itself; the refresh reads the folder, and the page is up
    // to date as soon as the press returns.
    oneCapture();
    QMetaObject::invokeMethod(item("store.refreshCaptures"), "pressed");
    EXPECT_TRUE(text("store.prompt").contains(QStringLiteral("./store-assets/screens")));
    EXPECT_EQ(text("store.capturesLine"), QStringLiteral("저장 위치 store-assets/screens · 1장"));
    EXPECT_NE(item("store.captured.01_phone_store.png"), nullptr);
    // Guards the next lines: the message about a check under way means something only while the
    // check is still held.
    ASSERT_TRUE(controller->setup().checking());
    EXPECT_EQ(text("store.blockingMessage"), QStringLiteral("① 준비 상태를 확인하고 있어요."));
    EXPECT_TRUE(shown("store.blockingMessage"));
    EXPECT_FALSE(active("store.start"));

    write(QStringLiteral("go"), "");
    ASSERT_TRUE(checked());
    // This test writes no plug-in list, so the finished check finds steps left and the message
    // moves on from waiting to doing.
    EXPECT_EQ(text("store.blockingMessage"), QStringLiteral("① 준비를 먼저 끝내 주세요."));
    EXPECT_FALSE(active("store.start"));
}

// The main window builds the page again on every visit, over the one controller.
TEST_F(StoreScreenshotsPageTest, DevicesAreListedOncePerControllerHoweverOftenThePageIsBuilt)
{
    show();
    // One iPad from xcrun and one Pixel from adb make two.
    ASSERT_TRUE(pumpUntil([&] { return controller->capture().devices().size() == 2 && !controller->capture().loadingDevices(); }));
    // Taken as a baseline instead of a fixed number, because one listing may call a tool more than
    // once.
    const qsizetype simulatorCalls = calls("xcrun");
    const qsizetype androidCalls = calls("adb");
    ASSERT_GT(simulatorCalls, 0);
    ASSERT_GT(androidCalls, 0);

    show();
    EXPECT_FALSE(controller->capture().loadingDevices());
    // A listing the new page set off would be under way now; let it end before counting.
    ASSERT_TRUE(pumpUntil([&] { return !controller->capture().loadingDevices(); }));
    EXPECT_EQ(calls("xcrun"), simulatorCalls);
    EXPECT_EQ(calls("adb"), androidCalls);
    EXPECT_EQ(controller->capture().devices().size(), 2) << "the new page shows the devices listed before";

    QMetaObject::invokeMethod(item("store.refreshDevices"), "pressed");
    ASSERT_TRUE(pumpUntil([&] { return !controller->capture().loadingDevices(); }));
    // A refresh costs as many calls as the first listing, so the total is exactly double; a
    // listing set off by the second page would have made it more.
    EXPECT_EQ(calls("xcrun"), 2 * simulatorCalls) << "the person's refresh still asks the tools";
    EXPECT_EQ(calls("adb"), 2 * androidCalls);
}

TEST_F(StoreScreenshotsPageTest, SavedAgentSettingsCheckAgainWhereTheSameRevisionReusesTheCheck)
{
    show();
    ASSERT_TRUE(checked());
    // Each check asks for the version once, so these calls count the checks.
    ASSERT_EQ(calls("claude", QStringLiteral("--version")), 1);

    // A page built again under the same revision takes the check that ran.
    show();
    EXPECT_FALSE(controller->setup().checking());
    ASSERT_TRUE(checked());
    EXPECT_EQ(calls("claude", QStringLiteral("--version")), 1);

    settings_app::AgentLaunchProfile profile;
    profile.agent = settings_app::CodingAgent::claude;
    profile.model = QStringLiteral("sonnet");
    runTask(settings->save(profile, false));
    // Waits for the second check to begin first. checked() alone could return at once on the old
    // readiness, before the saved settings have set anything off.
    ASSERT_TRUE(pumpUntil([&] { return calls("claude", QStringLiteral("--version")) == 2; }));
    ASSERT_TRUE(checked());
    EXPECT_EQ(controller->setup().readiness()->model, QStringLiteral("sonnet")) << "checked again with the saved settings";

    // The next page starts from the revision it finds.
    show();
    ASSERT_TRUE(checked());
    // Still 2: the page built after the save takes over that result and does not see the settings
    // as changed again.
    EXPECT_EQ(calls("claude", QStringLiteral("--version")), 2);
}

// Without the kit's address (the build's default) its three buttons stay off.
TEST_F(StoreScreenshotsPageTest, TheKitButtonsOpenTheKitOnlyWhenThereIsOne)
{
    for (const QString& address : {QStringLiteral("https://www.figma.com/design/kit"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        kitUrl = address;
        opened.clear();
        // The address is handed over when the page is built, so each round needs a new page.
        show();
        for (const char* key : {"store.openKit", "store.openKitInputs", "store.openOutput"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(active(key), !address.isEmpty());
            // Pressed as the person presses it, through the application's button inside.
            QQuickItem* button = item(key)->childItems().value(0);
            ASSERT_NE(button, nullptr);
            QMetaObject::invokeMethod(button, "pressed");
        }
        // Three buttons pressed once each give the same address three times; buttons that are off
        // add nothing, even when pressed.
        EXPECT_EQ(opened, address.isEmpty() ? QList<QUrl>() : QList<QUrl>(3, QUrl(address)));
    }
}

TEST_F(StoreScreenshotsPageTest, DecliningTrustStartsNothingAndSaysNothing)
{
    everythingReady();
    oneCapture();
    StoreScreenshotsPageModel& m = show();
    ASSERT_TRUE(checked());
    // Makes sure that nothing else blocks the start, so that what follows is the effect of the
    // trust answer alone.
    ASSERT_TRUE(m.startEnabled()) << m.blockingMessage().toStdString();
    // An explicit refusal and a dismissed question have to end alike: no session, no request and
    // no error.
    for (std::optional<core::WorkspaceTrust> answer : {std::optional(core::WorkspaceTrust::untrusted), std::optional<core::WorkspaceTrust>()}) {
        trustAnswer = answer;
        runTask(m.startRun());
        EXPECT_EQ(controller->run().session(), nullptr);
        EXPECT_FALSE(controller->run().request().has_value());
        EXPECT_FALSE(shown("store.runError"));
    }
    // Asked both times, so a refusal is not remembered for the next start.
    ASSERT_EQ(trustQuestions.size(), 2);
    EXPECT_EQ(trustQuestions.first(), project() + u'|' + StoreScreenshotsPageModel::restrictedNote);
}

TEST_F(StoreScreenshotsPageTest, ARunningSessionCanOnlyBeStopped)
{
    everythingReady();
    oneCapture();
    StoreScreenshotsPageModel& m = show();
    ASSERT_TRUE(checked());
    runTask(m.startRun(), pageRunLimit);
    // startRun() may finish before the session counts as running, so the test waits for that
    // separately.
    ASSERT_TRUE(pumpUntil([&] { return controller->run().running(); }, pageRunLimit)) << m.runError().toStdString();
    EXPECT_EQ(text("store.blockingMessage"), QStringLiteral("세션이 끝나거나 중지한 뒤 새로 만들 수 있어요."));
    EXPECT_FALSE(active("store.start"));
    EXPECT_TRUE(shown("store.stop"));
    EXPECT_EQ(text("store.runTag"), QStringLiteral("실행 중"));
    EXPECT_TRUE(shown("store.sessionTerminal"));
    EXPECT_FALSE(shown("store.terminalPlaceholder"));
    EXPECT_TRUE(shown("store.results"));
    EXPECT_TRUE(text("store.sessionText").startsWith(QStringLiteral("터미널에서 Claude 와 이어서 이야기하세요")));
    settle();
    scene->saveScreenshots(QStringLiteral("store_screenshots_page_running"), animations);

    QMetaObject::invokeMethod(item("store.stop"), "pressed");
    ASSERT_TRUE(pumpUntil([&] { return !controller->run().running(); }, pageRunLimit));
    // Compared only up to the exit code, so the test does not depend on how the stopped tool
    // ended.
    EXPECT_TRUE(text("store.sessionText").startsWith(QStringLiteral("Claude Code 세션이 끝났어요(종료 코드 ")));
    EXPECT_FALSE(shown("store.stop"));
}

TEST_F(StoreScreenshotsPageTest, AChosenFolderIsSummarisedOnce)
{
    const QString folder = dir.path() + QStringLiteral("/shots");
    QDir().mkpath(folder);
    for (int i = 1; i <= 7; ++i)
        posix::writeFileSynced(folder + QStringLiteral("/0%1.png").arg(i), "x");
    StoreScreenshotsPageModel& m = show();
    QMetaObject::invokeMethod(item("store.source.folder"), "pressed");
    EXPECT_TRUE(shown("store.folderSource"));
    EXPECT_EQ(text("store.pickFolder"), QStringLiteral("폴더 선택"));

    // pickedFolder is still empty here, which is the cancelled picker.
    runTask(m.pickFolderNow());
    EXPECT_EQ(controller->draft().value().folderPath, std::nullopt) << "a cancelled picker changes nothing";
    pickedFolder = folder;
    runTask(m.pickFolderNow());
    EXPECT_EQ(text("store.pickFolder"), QStringLiteral("다른 폴더 선택"));
    EXPECT_EQ(text("store.folderSummary"), QStringLiteral("화면 7장 · 01.png, 02.png, 03.png, 04.png, 05.png, 06.png …"));
    // Read once per folder: a file added later does not change the line.
    posix::writeFileSynced(folder + QStringLiteral("/08.png"), "x");
    // Any change to the draft makes the page show its texts anew. The folder holds eight images by
    // now, yet the line still says seven.
    m.setAppName(QStringLiteral("Shop"));
    EXPECT_TRUE(text("store.folderSummary").startsWith(QStringLiteral("화면 7장")));
}

TEST_F(StoreScreenshotsPageTest, ADeviceSetsTheCaptureKindUntilAnotherIsChosen)
{
    StoreScreenshotsPageModel& m = show();
    ASSERT_TRUE(pumpUntil([&] { return controller->capture().devices().size() == 2; }));
    EXPECT_TRUE(text("store.devicesNote").isEmpty());
    const auto kind = [&] { return controller->draft().value().captureKind; };

    // "iPad Air" suggests a tablet, and the choice reaches the draft as well as the button.
    QMetaObject::invokeMethod(item("store.device.ios:PAD"), "pressed");
    EXPECT_EQ(kind(), ScreenKind::tablet);
    EXPECT_TRUE(item("store.kind.tablet")->property("primary").toBool());
    EXPECT_TRUE(m.captureEnabled());
    QMetaObject::invokeMethod(item("store.kind.landscape"), "pressed");
    // The same device is still chosen after the refresh, so its suggestion must not replace the
    // landscape picked by hand. Only choosing another device, as below, sets the kind again.
    m.refreshDevices();
    ASSERT_TRUE(pumpUntil([&] { return !controller->capture().loadingDevices(); }));
    EXPECT_EQ(kind(), ScreenKind::landscape);
    QMetaObject::invokeMethod(item("store.device.android:emulator-5554"), "pressed");
    EXPECT_EQ(kind(), ScreenKind::phone);
}

TEST_F(StoreScreenshotsPageTest, ScreenshotsAtTwoWidths)
{
    // One plug-in of the two, so the pictures show finished and open steps side by side.
    write(QStringLiteral(".stand-in-plugins.json"), R"([{"id":"store-screenshots@varnel","enabled":true}])");
    oneCapture();
    show({1200, 900});
    ASSERT_TRUE(checked());
    // Both background jobs end before the picture is taken; otherwise it would depend on timing.
    ASSERT_TRUE(pumpUntil([&] { return !controller->capture().loadingDevices(); }));
    settle();
    scene->saveScreenshots(QStringLiteral("store_screenshots_page_1200"), animations);
    // Window and page shrink together, so the picture has no empty margin beside the page.
    scene->window().resize(900, 900);
    page->setSize({900, 900});
    settle();
    scene->saveScreenshots(QStringLiteral("store_screenshots_page_900"), animations);
    EXPECT_EQ(item("store.runCard")->x(), 0);
}

TEST_F(StoreScreenshotsPageTest, RefusedDesignToolHostsArePickedAgainWhenTheListGrows)
{
    everythingReady();
    oneCapture();
    StoreScreenshotsPageModel& m = show();
    ASSERT_TRUE(checked());
    // Once the tool starts: two refusals at once, a third only once the test has looked at the first two.
    write(QStringLiteral(".stand-in-scenario"), "request_host static.figma.com\nrequest_host example.org\n"
                                                "while [ ! -f more ]; do sleep 0.05; done\nrequest_host other.example.org\n");
    runTask(m.startRun(), pageRunLimit);
    const auto polledUntil = [&](qsizetype count) {
        return pumpUntil([&] {
            // Every turn moves the fake clock by one poll interval, since the run looks for
            // refused hosts only when its timer comes due.
            time.advance(StoreScreenshotsRun::defaultPollInterval);
            return controller->run().blockedHosts().size() >= count;
        }, pageRunLimit);
    };
    ASSERT_TRUE(polledUntil(2)) << m.runError().toStdString();
    EXPECT_TRUE(shown("store.blockedHosts"));
    // The design tool's subdomain is ticked beforehand, example.org is not.
    EXPECT_TRUE(item("store.blocked.static.figma.com")->property("primary").toBool());
    EXPECT_FALSE(item("store.blocked.example.org")->property("primary").toBool());
    EXPECT_TRUE(active("store.allowHosts"));

    QMetaObject::invokeMethod(item("store.blocked.static.figma.com"), "pressed");
    EXPECT_FALSE(item("store.blocked.static.figma.com")->property("primary").toBool());
    // With the only tick removed there is nothing to allow, so the button goes off.
    EXPECT_FALSE(active("store.allowHosts"));
    time.advance(StoreScreenshotsRun::defaultPollInterval);
    EXPECT_FALSE(item("store.blocked.static.figma.com")->property("primary").toBool()) << "the same list keeps the choice";

    // Releases the third refusal. The list really grows now, which is what brings the tick for
    // static.figma.com back.
    write(QStringLiteral("more"), "");
    ASSERT_TRUE(polledUntil(3));
    EXPECT_TRUE(item("store.blocked.static.figma.com")->property("primary").toBool());
    EXPECT_FALSE(item("store.blocked.other.example.org")->property("primary").toBool());

    QMetaObject::invokeMethod(item("store.blocked.example.org"), "pressed");
    QMetaObject::invokeMethod(item("store.allowHosts"), "pressed");
    ASSERT_TRUE(pumpUntil([&] { return !controller->run().allowedHosts().isEmpty(); }, pageRunLimit));
    // The two ticked hosts are passed on in the order of the list; the unticked other.example.org
    // stays refused.
    EXPECT_EQ(controller->run().allowedHosts(), (QList<QString>{QStringLiteral("static.figma.com"), QStringLiteral("example.org")}));
}
