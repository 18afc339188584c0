/*
 * Builds the desktop app's root view over a live workspace scope, shows it in a QML window and
 * checks what the view exposes and owns. Tests call makeScene() first, because entry() hands out
 * that scene's engine, then build with buildVarnelAdeApp() and place the result through show().
 * The state is read back from the view's appState property, so the checks look at the object that
 * the QML sees. One case lets the workspace host build the view through varnelAdeAppBuilder(), and
 * the last one needs no window and drives DesktopAppFeatures directly. Views are destroyed before
 * the scene whose engine made them.
 */
#include "varnel/app_state/varnel_ade_app.h"

#include "agent_team_app/run_engine/agent_team_feature.h"
#include "agent_team_app/team_sessions/agent_team_sessions.h"
#include "project_builder_app/session/builder_session_store.h"
#include "varnel/app_state/desktop_app_features.h"
#include "varnel/app_state/varnel_app_themes.h"
#include "renewal_app/shell/renewal_shell.h"
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"
#include "varnel/tests/app_state/varnel_ade_app_fixture.h"
#include "vexa_kit/app/vexa_layer_controller.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/theme/theme_object.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QQmlComponent>

namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using varnel::testing::runTask;

// The app builder's root view over the host's real scope resources, in a real window.
class VarnelAdeAppTest : public VarnelAdeAppFixture {
protected:
    // The one item named view fills the 800 by 500 window and becomes the visual parent that
    // show() gives to the built view.
    void makeScene()
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.varnel")}, QSize(800, 500));
        ASSERT_TRUE(scene->ok()) << scene->errors();
    }
    // Dereferences scene, so makeScene() has to run first. The engine, preferences and dialogs are
    // passed as plain pointers and stay owned by the fixture. A null shell is allowed and gives a
    // root view without a renewed shell. The sign-out callback answers true at once.
    VarnelAdeAppEntry entry(QQmlComponent* shell)
    {
        return VarnelAdeAppEntry{
            .engine = &scene->engine(),
            .launcher = launcher,
            .account = customer_app::CustomerAccount{.displayName = QStringLiteral("관리자"), .role = customer_app::CustomerRole::admin},
            .signOut = []() -> QCoro::Task<bool> { co_return true; },
            .preferences = &preferences,
            .fileDialogs = &dialogs,
            .renewedShell = shell,
        };
    }
    // Puts the built view into the scene's window.
    QQuickItem* show(QQuickItem* built)
    {
        // This sets the visual parent only, not the QObject parent, so showing a view does not
        // hand over its ownership. Callers still delete it, through a unique_ptr or by hand.
        built->setParentItem(scene->item(QStringLiteral("view")));
        built->setSize(QSizeF(800, 500));
        // Three steps of 100 ms move the scene on by 300 ms, and the grab then renders a frame, so
        // that sizes and positions read afterwards are laid out.
        for (int i = 0; i < 3; ++i)
            scene->step(100ms);
        scene->grab();
        return built;
    }
    // A stand-in renewed shell that shows how many rows it was given.
    std::unique_ptr<QQmlComponent> makeShell()
    {
        auto shell = std::make_unique<QQmlComponent>(&scene->engine());
        // Both properties are required, so QML refuses to create this item unless its maker
        // supplies appState and sessions. Finding test.shell in the scene therefore already shows
        // that both were passed.
        shell->setData(QByteArrayLiteral(R"(
            import QtQuick
            import varnel.vexa_kit as Kit
            Item {
                objectName: "test.shell"
                required property var appState
                required property var sessions
                Kit.WrappedText { anchors.centerIn: parent; text: "새 창 자리 · 세션 " + parent.sessions.length }
            }
        )"),
                       QUrl(QStringLiteral("qrc:/test/Shell.qml")));
        // EXPECT is used because this helper returns a value; the bare return inside an ASSERT
        // macro compiles only in functions that return void.
        EXPECT_TRUE(shell->isReady()) << shell->errorString().toStdString();
        return shell;
    }
    // The property holds a QObject pointer, so the cast gives null when the view carries no state
    // or an object of another type.
    VarnelAdeAppState* stateOf(QQuickItem* view) const { return qobject_cast<VarnelAdeAppState*>(view->property("appState").value<QObject*>()); }

    // Kept as a shared pointer so that tests can compare it with the launcher found in the
    // contracts and prove that the very same object was passed on.
    std::shared_ptr<core::ProcessLauncher> launcher = std::make_shared<toolchain::ToolchainProcessLauncher>();
    std::unique_ptr<KitScene> scene;
};

TEST_F(VarnelAdeAppTest, TheRootViewIsTheDarkVarnelIdeWithToastsAndTheRenewedShellMadeForTheSessions)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    std::unique_ptr<QQmlComponent> shellComponent = makeShell();
    QQmlComponent& shell = *shellComponent;
    VarnelAdeAppEntry given = entry(&shell);
    QList<VarnelWorkbenchInputs> benches;
    // Keeps the inputs for the checks below and returns null in place of a workbench. The lambda
    // holds benches by reference, so that list has to live for as long as the builder may be
    // called.
    given.workbenchBuilder = [&benches](VarnelWorkbenchInputs made) -> std::unique_ptr<VarnelWorkbenchPort> {
        benches.append(made);
        return nullptr;
    };
    // QPointer does not own the view. The test deletes it by hand further down, in order to watch
    // what happens to the state.
    QPointer<QQuickItem> view = show(buildVarnelAdeApp(given, contexts.last(), host->controller()));
    ASSERT_NE(view, nullptr);
    QPointer<VarnelAdeAppState> state = stateOf(view);
    ASSERT_NE(state, nullptr);

    EXPECT_EQ(view->objectName(), u"varnel.app");
    // The workbench of the scope's root is built with the scope's shared contracts.
    ASSERT_EQ(benches.size(), 1);
    EXPECT_EQ(benches[0].root, contexts.last().root);
    ASSERT_NE(benches[0].contracts, nullptr);
    EXPECT_EQ(benches[0].contracts->get<core::ProcessLauncher>(), launcher);
    EXPECT_EQ(benches[0].state, stateOf(view));
    EXPECT_NE(stateOf(view)->builderSessionStore(), nullptr);
    // The managed sessions are made on demand: the getter stays null until _managedSessions() has
    // been called, while the builder session store is there from the start.
    EXPECT_EQ(stateOf(view)->managedWorkspaceSessions(), nullptr);
    stateOf(view)->_managedSessions();
    EXPECT_NE(stateOf(view)->managedWorkspaceSessions(), nullptr);
    EXPECT_EQ(view->property("title").toString(), u"Varnel IDE");
    EXPECT_EQ(view->property("themeMode").toInt(), int(vexa_kit::VexaLayerController::Dark));
    auto* light = qobject_cast<vexa_kit::ThemeObject*>(view->property("theme").value<QObject*>());
    auto* dark = qobject_cast<vexa_kit::ThemeObject*>(view->property("darkTheme").value<QObject*>());
    // Both casts have to succeed before either theme is read; a property of another type would
    // give null here.
    ASSERT_TRUE(light && dark);
    EXPECT_EQ(light->themeData(), varnelLightTheme());
    EXPECT_EQ(dark->themeData(), RenewalTokens::theme());
    EXPECT_NE(view->property("appBuilder").value<QObject*>(), nullptr);
    EXPECT_EQ(view->property("supportedLocales").toStringList(), QStringList{QStringLiteral("en_US")});

    // The renewed shell stands inside the local-workspace status, made with the state and the
    // agent-team rows (none yet).
    EXPECT_NE(state->localWorkspaceStatus(), nullptr);
    QQuickItem* made = scene->item(QStringLiteral("test.shell"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->property("appState").value<QObject*>(), state.data());
    EXPECT_EQ(made->property("sessions").toList().size(), 0);
    // The rows and the team have to share one feature object. The check after this one rules out
    // that the two sides are equal only because both are null.
    EXPECT_EQ(state->agentTeamSessions()->feature(), state->agentTeam().feature());
    EXPECT_NE(state->agentTeam().feature(), nullptr);
    scene->saveScreenshots(QStringLiteral("app_state_root_view"), animations);

    // The view owns its state; letting the view go disposes it.
    delete view.data();
    // A QPointer clears itself when its object is destroyed, so a null here proves that the state
    // went together with the view.
    EXPECT_TRUE(state.isNull());
    // The scene is a fixture member and would outlive this test's locals, so it is dropped here
    // while the shell component and the animation driver still exist.
    scene.reset();
}

TEST_F(VarnelAdeAppTest, AFailedLocalSaveShowsItsStripAboveTheRenewedShell)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    std::unique_ptr<QQmlComponent> shell = makeShell();
    std::unique_ptr<QQuickItem> view(show(buildVarnelAdeApp(entry(shell.get()), contexts.last(), host->controller())));
    ASSERT_NE(view, nullptr);
    QQuickItem* strip = scene->item(QStringLiteral("varnel.local_workspace_status"));
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());

    // Closing the database under a live state makes the next save fail, and activating session s1
    // of alpha is what sets off that save.
    contexts.last().database->close();
    stateOf(view.get())->builderSessionStore()->activate(alpha, QStringLiteral("s1"));
    for (int i = 0; i < 3; ++i)
        scene->step(100ms);
    // The layout moves the shell down at the next frame.
    scene->grab();
    EXPECT_TRUE(strip->isVisible());
    QQuickItem* made = scene->item(QStringLiteral("test.shell"));
    ASSERT_NE(made, nullptr);
    // The shell's top left corner is mapped into the view's coordinates. A strip 40 high, for
    // example, needs a y of at least 40, which shows that the strip pushes the shell down and does
    // not cover it.
    EXPECT_GE(made->mapToItem(view.get(), QPointF()).y(), strip->height());
    scene->saveScreenshots(QStringLiteral("app_state_root_view_save_failure"), animations);
    view.reset();
    scene.reset();
}

TEST_F(VarnelAdeAppTest, TheRenewedMainWindowFillsTheRootViewWiredToTheState)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    QObject owner;
    QQmlComponent* shell = varnelRenewedShellComponent(&scene->engine(), &owner);
    ASSERT_TRUE(shell->isReady()) << shell->errorString().toStdString();
    std::unique_ptr<QQuickItem> view(show(buildVarnelAdeApp(entry(shell), contexts.last(), host->controller())));
    ASSERT_NE(view, nullptr);

    auto* frame = qobject_cast<renewal_app::RenewalShell*>(scene->item(QStringLiteral("varnel.renewal.shell")));
    ASSERT_NE(frame, nullptr);
    QQuickItem* holder = scene->item(QStringLiteral("varnel.app.renewed_shell"));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->property("appState").value<QObject*>(), stateOf(view.get()));
    // This is the displayName from entry(), so it has to travel through the root view into the
    // shell's frame.
    EXPECT_EQ(frame->accountName(), u"관리자");
    EXPECT_EQ(frame->size(), holder->size());
    // Two empty items would also have equal sizes, so the width is checked as well.
    EXPECT_GT(frame->width(), 0);
    scene->saveScreenshots(QStringLiteral("app_state_root_view_renewed_shell"), animations);
    view.reset();
    scene.reset();
}

TEST_F(VarnelAdeAppTest, WithoutARenewedShellTheSessionListIsEmpty)
{
    makeScene();
    std::unique_ptr<QQuickItem> view(show(buildVarnelAdeApp(entry(nullptr), contexts.last(), host->controller())));
    ASSERT_NE(view, nullptr);
    QQuickItem* sessions = scene->item(QStringLiteral("varnel.app.agent_team_sessions"));
    ASSERT_NE(sessions, nullptr);
    // With no component to create, the sessions item itself still stands in the view, but it has
    // built nothing and has no children.
    EXPECT_EQ(sessions->property("built").value<QObject*>(), nullptr);
    EXPECT_TRUE(sessions->childItems().isEmpty());
}

TEST_F(VarnelAdeAppTest, TheHostShowsTheBuiltAppOfItsScopeAndATeamWorkspaceChangeGivesANewOne)
{
    makeScene();
    DesktopIdeWorkspaceHostInputs made = inputs();
    // One entry serves both views: the host calls this builder for its first scope and again after
    // the workspace change.
    made.appBuilder = varnelAdeAppBuilder(entry(nullptr));
    // Replaces the host that the fixture set up, so that this one builds its app page with the
    // real builder.
    host = std::make_unique<DesktopIdeWorkspaceHost>(std::move(made));
    ASSERT_TRUE(waitForPage(DesktopIdeWorkspaceHost::Page::app));
    QPointer<QQuickItem> first = qobject_cast<QQuickItem*>(host->appView());
    ASSERT_NE(first, nullptr);
    QPointer<VarnelAdeAppState> firstState = stateOf(first);
    ASSERT_NE(firstState, nullptr);
    EXPECT_EQ(firstState->scope(), host->context()->scope);
    EXPECT_EQ(firstState->root(), host->context()->root);

    // Nothing runs, so the state lets its features go without asking, and the next scope gets a
    // state of its own.
    const QString target = host->controller()->selectedId() == admin ? other : admin;
    // From admin the target is other, and from any other selection it is admin, so this is a real
    // change whichever workspace was selected first.
    EXPECT_TRUE(runTask(host->controller()->selectWorkspace(target)));
    // The page alone would not do, since the old view is also an app page. The view must differ
    // from first, and if both are null the wait goes on.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return host->page() == DesktopIdeWorkspaceHost::Page::app && host->appView() != first; }));
    // The old state may end later than the swap of the views, so its end is awaited on its own.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return firstState.isNull(); }));
    QPointer<VarnelAdeAppState> second = stateOf(qobject_cast<QQuickItem*>(host->appView()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->scope(), host->context()->scope);
    // Matching the host's context alone would not show which workspace was reached, so the scope
    // is also compared with the one worked out from the target.
    EXPECT_EQ(second->scope(), scopeOf(target));
    host.reset();
    scene.reset();
}

TEST_F(VarnelAdeAppTest, TheDesktopFeaturesAreTheRealAgentTeamAndStandInsThatKeepTheirInputs)
{
    DesktopAppFeatures made(DesktopAppFeatureInputs{.launcher = launcher,
                                                    .ideAi = nullptr,
                                                    .database = contexts.last().database,
                                                    .preferences = &preferences,
                                                    .scope = contexts.last().scope,
                                                    .agentTeams = contexts.last().agentTeams});
    EXPECT_EQ(made.contracts()->get<core::ProcessLauncher>(), launcher);
    // The parentheses around the list keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(DesktopAppFeatures::retryDelays, (QList<std::chrono::milliseconds>{2s, 5s, 10s}));

    std::unique_ptr<AppAgentTeam> team = made.agentTeam();
    ASSERT_NE(team->feature(), nullptr);
    EXPECT_EQ(runTask(team->runningTasks()), 0);
    EXPECT_FALSE(team->hasOwnedIo());
    runTask(team->close());
    // Closing is final: opening the feature again has to throw a StateError with the closed
    // message. ADD_FAILURE marks the path on which nothing was thrown, and an exception of another
    // type leaves this handler and fails the test.
    try {
        runTask(team->feature()->open());
        ADD_FAILURE() << "a closed team opened";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), agent_team_app::AgentTeamFeature::closedMessage());
    }

    // No expectations follow from here on; these calls pass by finishing without an exception.
    // Observing is stopped and the logs are suspended before each object is disposed.
    runTask(made.storeScreenshots()->close());
    std::unique_ptr<AppDeployments> deployments = made.deployments(RemoteFeatureInputs{.actorName = [] { return QStringLiteral("관리자"); }});
    runTask(deployments->stopObserving());
    deployments->dispose();
    std::unique_ptr<AppOperationalLogs> logs = made.operationalLogs(RemoteFeatureInputs{});
    runTask(logs->suspend());
    logs->dispose();
}

} // namespace
} // namespace varnel::app::testing
