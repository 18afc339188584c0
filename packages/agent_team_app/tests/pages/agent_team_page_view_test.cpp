// The agent-team page and its loader in a window: the draft's tool buttons and switches, the refused
// hosts and their clearing, a finished run's task cards with the terminal opened into the task slot,
// and the loader's failure. Each is saved as a screenshot under screenshots/.
#include "agent_team_app/pages/agent_team_loader.h"
#include "agent_team_app/pages/agent_team_page_model.h"

#include "agent_team_app/tests/pages/team_screens_fixture.h"
#include "agent_team_app/tests/run_engine/team_feature_bench.h"
#include "base/posix_file.h"
#include "core/testing/in_memory_preferences_store.h"
#include "renewal_app/task/renewal_task_host.h"
#include "toolchain/proxy/blocked_host_log.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>

namespace varnel::agent_team_app {
namespace {

using namespace std::chrono_literals;
using settings_app::CodingAgent;
using testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Hosts the page's QML in a real scene and drives it by item key. The fixture's controller is
// replaced by one that shares log, so a test can record refused hosts directly. A test first
// prepares runs and settings, then calls show(), and reads items only after the scene has settled.
class AgentTeamPageViewTest : public testing::TeamScreensTest {
protected:
    AgentTeamPageViewTest()
    {
        QDir().mkpath(QStringLiteral("screenshots"));
        // Closed before the new controller is made, so that two controllers never work on the same
        // bench at once.
        runTask(controller->close(), 30s);
        controller = bench.makeController(&log);
        settings = std::make_shared<settings_app::AgentSettingsStore>(&preferences);
    }
    ~AgentTeamPageViewTest() override
    {
        // The page is disposed while its view still stands, because deleting the scene deletes the
        // view and the page with it. The pointer is null if no page was shown.
        if (page)
            page->dispose();
        scene.reset();
    }

    // The page over the controller inside a task host, as the main window places it.
    void show(QSize size)
    {
        // A test may call this again for another window size, so the former page and scene are
        // taken down in the same order as in the destructor.
        if (page)
            page->dispose();
        scene.reset();
        scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(RenewalTaskHost {
            objectName: "host"
            anchors.fill: parent
            child: Item { objectName: "slot" }
        })"), QStringList{QStringLiteral("varnel.renewal_app")}, size);
        // A failed ASSERT leaves only this function and not the test that called it.
        ASSERT_TRUE(scene->ok()) << scene->errors();
        page = new AgentTeamPageModel({.controller = controller.get(), .rootPath = bench.repository, .settings = settings});
        QQuickItem* slot = scene->item(QStringLiteral("slot"));
        QQmlComponent component(&scene->engine(), QUrl(QStringLiteral("qrc:/varnel/agent_team_app/AgentTeamPage.qml")));
        // The model is passed as an initial property so that it is set before the view's bindings
        // first run. The slot's context is used, so the view is created within the task host's own
        // context.
        auto* view = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(page.data())}}, qmlContext(slot)));
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        // From here the view owns the page, which is why the fixture holds it only through a
        // QPointer.
        page->setParent(view);
        page->setContext(view);
        // The parent item places the view on screen but does not own it; setParent gives the slot
        // ownership, so the view goes with the scene.
        view->setParentItem(slot);
        view->setParent(slot);
        view->setSize(size);
        settleScene();
    }
    // Renders once so that new items are laid out, moves time on by 3 x 100 ms for running
    // transitions, then renders the end state.
    void settleScene()
    {
        scene->grab();
        for (int i = 0; i < 3; ++i)
            scene->step(100ms);
        scene->grab();
    }
    QQuickItem* at(const QString& key) const { return scene->item(key); }
    // A missing item gives a fixed word instead of a crash, so the failed comparison says what
    // went wrong.
    QString labelOf(const QString& key) const { return at(key) ? at(key)->property("label").toString() : QStringLiteral("(none)"); }
    // Walks from the item up to the root, and one hidden ancestor is enough for false. A missing
    // item skips the loop and also gives false.
    bool shownAt(const QString& key) const
    {
        for (QQuickItem* item = at(key); item; item = item->parentItem())
            if (!item->isVisible())
                return false;
        return at(key) != nullptr;
    }
    // Raises the item's signal directly, without a mouse event, so the item's position and enabled
    // state play no part. The scene is settled before returning.
    void press(const QString& key)
    {
        ASSERT_NE(at(key), nullptr) << key.toStdString();
        QMetaObject::invokeMethod(at(key), "pressed");
        settleScene();
    }
    // Puts an entry into the log that the controller shares, so no proxy or network is involved.
    void refuse(const QString& host, toolchain::BlockedHostReason reason, int port, const QString& policy)
    {
        log.record({.host = host, .label = policy, .reason = reason, .port = port});
    }

    // Declared before the scenes, which it outlives.
    vexa_kit::ManualAnimationDriver animations;
    toolchain::BlockedHostLog log;
    core::testing::InMemoryPreferencesStore preferences;
    std::shared_ptr<settings_app::AgentSettingsStore> settings;
    std::unique_ptr<vexa_kit::KitScene> scene;
    QPointer<AgentTeamPageModel> page;
};

TEST_F(AgentTeamPageViewTest, TheComposerOffersTheToolsWithTheirSwitchesAndOnlyLoginHostToolsGetALoginSwitch)
{
    runTask(settings->save({.agent = CodingAgent::claude}, true));
    show({1280, 860});
    EXPECT_EQ(labelOf(QStringLiteral("team.provider.0.claude")), u"✓ Claude Code");
    EXPECT_EQ(labelOf(QStringLiteral("team.provider.0.codex")), u"Codex");
    EXPECT_EQ(labelOf(QStringLiteral("team.start")), u"워크트리 생성 및 실행");
    EXPECT_TRUE(shownAt(QStringLiteral("team.loginNetwork.0")));
    EXPECT_TRUE(shownAt(QStringLiteral("team.runs.empty")));
    // The only draft cannot be removed.
    EXPECT_FALSE(at(QStringLiteral("team.remove.0"))->isEnabled());

    // Presses the switch of draft 0. The tick in the label and the longer network summary both
    // follow from the page's state.
    press(QStringLiteral("team.buildNetwork.0"));
    EXPECT_EQ(labelOf(QStringLiteral("team.buildNetwork.0")), u"✓ 빌드 네트워크 허용");
    EXPECT_TRUE(at(QStringLiteral("team.networkSummary.0"))->property("text").toString().contains(u"빌드·패키지 호스트도 열려요."));
    press(QStringLiteral("team.add"));
    press(QStringLiteral("team.provider.1.opencode"));
    // For opencode the build switch is offered but the login switch is hidden, whereas claude in
    // draft 0 has both.
    EXPECT_TRUE(shownAt(QStringLiteral("team.buildNetwork.1")));
    EXPECT_FALSE(shownAt(QStringLiteral("team.loginNetwork.1")));
    // Keys carry the draft number, 1, while the heading counts from one and so reads 2.
    EXPECT_EQ(at(QStringLiteral("team.draft.heading.1"))->property("text").toString(), u"작업 2");
    press(QStringLiteral("team.parallel.3"));
    EXPECT_EQ(page->concurrency(), 3);
    press(QStringLiteral("team.knowledge.false"));
    EXPECT_EQ(at(QStringLiteral("team.knowledgeNote"))->property("text").toString(), u"작업 지시만 그대로 보내요.");
    scene->saveScreenshots(QStringLiteral("agent_team_page_composer"), animations);
    // Warnings raised by the QML engine, such as a broken binding, fail the test even when all the
    // items look right.
    EXPECT_EQ(scene->takeWarnings(), QStringList());
}

TEST_F(AgentTeamPageViewTest, RefusedHostsShowNewestFirstUntilTheListIsCleared)
{
    show({1280, 860});
    EXPECT_FALSE(shownAt(QStringLiteral("team.blocked")));
    // The same host appears twice under different policies. A row's key joins policy, host and
    // reason, so the two entries stay separate rows.
    refuse(QStringLiteral("pub.dev"), toolchain::BlockedHostReason::notAllowed, 443, QStringLiteral("claude"));
    refuse(QStringLiteral("registry.example"), toolchain::BlockedHostReason::port, 8443, QStringLiteral("codex"));
    refuse(QStringLiteral("pub.dev"), toolchain::BlockedHostReason::notAllowed, 443, QStringLiteral("blocked"));
    settleScene();
    ASSERT_TRUE(shownAt(QStringLiteral("team.blocked")));
    EXPECT_TRUE(shownAt(QStringLiteral("team.blocked.claude.pub.dev.notAllowed")));
    EXPECT_TRUE(shownAt(QStringLiteral("team.blocked.codex.registry.example.port")));
    // The policy name blocked belongs to no tool, and the row's key has null in the tool's place.
    EXPECT_TRUE(shownAt(QStringLiteral("team.blocked.null.pub.dev.notAllowed")));
    scene->saveScreenshots(QStringLiteral("agent_team_page_blocked_hosts"), animations);

    press(QStringLiteral("team.blocked.clear"));
    EXPECT_TRUE(controller->blockedHosts().isEmpty());
    EXPECT_FALSE(shownAt(QStringLiteral("team.blocked")));
    // The row is gone from the scene and not just hidden along with its section.
    EXPECT_EQ(at(QStringLiteral("team.blocked.claude.pub.dev.notAllowed")), nullptr);
    EXPECT_EQ(scene->takeWarnings(), QStringList());
}

TEST_F(AgentTeamPageViewTest, AFinishedRunShowsItsTaskCardsAndTheTerminalOpensInTheTaskSlot)
{
    const QString runId = start({TeamBench::spec(QStringLiteral("결제 화면"), QStringLiteral("scenario: exit 0"), true),
                                 TeamBench::spec(QStringLiteral("로그인 수정"), QStringLiteral("scenario: exit 3"), true, CodingAgent::codex)});
    // The run ends before the page is made, so the page has to build its cards from runs that
    // already exist.
    settle();
    show({1280, 900});
    const QString first = runId + QStringLiteral("/task-1");
    ASSERT_TRUE(shownAt(QStringLiteral("team.task.") + first));
    EXPECT_EQ(labelOf(QStringLiteral("team.terminal.open.") + first), u"TUI 열기");
    EXPECT_TRUE(shownAt(QStringLiteral("renewal.session.menu.agent-team/") + first));
    // A finished run has nothing left to cancel.
    EXPECT_FALSE(shownAt(QStringLiteral("team.run.cancel.") + runId));
    scene->saveScreenshots(QStringLiteral("agent_team_page_runs"), animations);

    auto* host = scene->find<renewal_app::RenewalTaskHost>(QStringLiteral("host"));
    press(QStringLiteral("team.terminal.open.") + first);
    // The terminal opens some time after the press, so the test waits for the host to report an
    // id. That id is the run and task joined behind agent-team/, the same one the session menu's
    // key uses.
    ASSERT_TRUE(pumpUntil([&] { return host->controller()->openId().has_value(); }, 10s));
    EXPECT_EQ(host->controller()->openId(), QStringLiteral("agent-team/") + first);
    EXPECT_EQ(scene->takeWarnings(), QStringList());

    // Narrow, the run list stands below the composer.
    show({760, 900});
    // Scene coordinates make the two comparable although they have different parents; a larger y
    // is further down.
    EXPECT_GT(at(QStringLiteral("team.runs"))->mapToScene({0, 0}).y(), at(QStringLiteral("team.composer"))->mapToScene({0, 0}).y());
    scene->saveScreenshots(QStringLiteral("agent_team_page_narrow"), animations);
}

TEST_F(AgentTeamPageViewTest, TheLoaderShowsWhyTheAgentTeamFileCouldNotBeOpened)
{
    // The controller is closed before its file is overwritten, so the feature below is the one
    // that reads the broken content.
    runTask(controller->close(), 30s);
    controller.reset();
    QDir().mkpath(bench.teamDirectory());
    posix::writeFileSynced(bench.filePath(), "{ not json");
    const auto feature = testing::makeTeamFeature(bench, bench.tools + QStringLiteral(":/usr/bin:/bin"));
    scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(Item { objectName: "home"; anchors.fill: parent })"), QStringList{},
                                                 QSize(960, 600));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* loader = createAgentTeamLoader({.feature = feature.get(), .settings = settings}, scene->item(QStringLiteral("home")));
    ASSERT_NE(loader, nullptr);
    loader->setSize({960, 600});
    // Loading runs in the background, so the failure text appears only after some turns of the
    // event loop.
    ASSERT_TRUE(pumpUntil([&] { return shownAt(QStringLiteral("team.loadFailure")); }, 30s));
    EXPECT_TRUE(at(QStringLiteral("team.loadFailure"))->property("text").toString().startsWith(u"멀티에이전트 기록을 열 수 없습니다. "));
    EXPECT_FALSE(shownAt(QStringLiteral("team.loading")));
    // On failure the page is never built, so no composer stands behind the message.
    EXPECT_EQ(at(QStringLiteral("team.page")), nullptr);
    settleScene();
    scene->saveScreenshots(QStringLiteral("agent_team_loader_failure"), animations);
    runTask(feature->close(), 30s);
}

} // namespace
} // namespace varnel::agent_team_app
