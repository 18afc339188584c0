/*
 * Shows the workspace pages in an offscreen scene over the fixture's host and reads the result
 * back from items found by object name and from the host itself. A test first puts workspaces,
 * invitations or failures into the fake server or the local stores, then starts the host and shows
 * a page. Server replies and dialog transitions take time, so tests pump events for the former and
 * settle the scene for the latter before they check anything. The tests cover the choice page with
 * its create and invitation dialogs, the failure pages, and the host view that switches between
 * pages.
 */
#include "varnel/tests/ide_workspace/desktop_ide_workspace_host_fixture.h"

#include "projects_app/registry/project_registry.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QMouseEvent>

#include <QtQml/qqmlextensionplugin.h>


namespace varnel::app::testing {
namespace {

using Page = DesktopIdeWorkspaceHost::Page;
using vexa_kit::KitScene;
using namespace std::chrono_literals;

class IdeWorkspaceViewsTest : public DesktopIdeWorkspaceHostFixture {
protected:
    // The page `type` over the running host, in an offscreen window.
    std::unique_ptr<KitScene> show(const char* type)
    {
        // The common properties go right after the first brace, so a bare type name is given an
        // empty body first. `IdeWorkspaceHostView { hostTheme: ThemePresets.dark }` keeps its own
        // property, which then follows the inserted `objectName` and `anchors.fill`.
        QString snippet = QLatin1String(type);
        if (!snippet.contains(u'{'))
            snippet += QStringLiteral(" {}");
        snippet.insert(snippet.indexOf(u'{') + 1, QStringLiteral(" objectName: \"view\"; anchors.fill: parent;"));
        auto scene = std::make_unique<KitScene>(snippet,
                                                QStringList{QStringLiteral("varnel.varnel")}, QSize(640, 640));
        // The host is set once the page exists, so the page's bindings have to cope with a moment
        // without one. A scene that failed to load is returned as it is; callers check `ok()`
        // before they touch an item.
        if (scene->ok())
            scene->item(QStringLiteral("view"))->setProperty("host", QVariant::fromValue<QObject*>(host.get()));
        return scene;
    }
    // The item must exist, because the lookup result is dereferenced unchecked. Code that polls
    // for an item tests it for null first.
    static bool enabled(const KitScene& scene, const QString& key) { return scene.item(key)->property("isEnabled").toBool(); }
    // Invokes `pressed` by name and sends no mouse event, so the item's position and whatever
    // covers it play no part. The assertion leaves this helper alone: after a missing item the
    // calling test still runs on, with the failure recorded.
    static void press(const KitScene& scene, const QString& key)
    {
        ASSERT_NE(scene.item(key), nullptr) << key.toStdString();
        QMetaObject::invokeMethod(scene.item(key), "pressed");
    }
    // Past a dialog route's frame and its whole transition.
    static void settle(KitScene& scene)
    {
        // Four steps of 100 ms move the scene on by 400 ms; the grab afterwards renders the state
        // they lead to.
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    }
    static int routes(const KitScene& scene)
    {
        // Depth of the overlay stack at the view's root: 0 with no dialog open, 1 with one dialog
        // over the page.
        return int(vexa_kit::OverlayRouteStack::rootOf(scene.item(QStringLiteral("view")))->depth());
    }
    static void tapOutside(KitScene& scene)
    {
        // Four pixels in from the left and bottom edges, (4, 636) in the 640 by 640 scene, which
        // has to stay clear of a centred dialog.
        const QPointF corner(4, scene.window().height() - 4);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last button argument is the set still held down, so the release passes
            // `NoButton`: by then the left button is up. `sendEvent` delivers synchronously, which
            // lets the event live on the stack.
            QMouseEvent event(type, corner, corner, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&scene.window(), &event);
        }
        settle(scene);
    }
};

TEST_F(IdeWorkspaceViewsTest, TheChoicePageListsBothRolesAndShowsTheError)
{
    const QString customer = fake.putIdeWorkspace(userId, QStringLiteral("고객사 공간"), QStringLiteral("customer"));
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("<b>데모</b> 작업 공간"));
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    // Queued after the first load has finished, so the 403 meets the refresh below and not the
    // start. The rows from the first load are still expected on the page beside the error.
    fake.injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.status = 403, .body = "{}"});
    host->refresh();
    // Waiting for the error text is not enough: the row checked below must be enabled again, so
    // the host has to be idle as well.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return !host->errorText().isEmpty() && !host->busy(); }));
    const auto scene = show("IdeWorkspaceChoicePage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.gate.customer"))->isVisible());
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.gate.error"))->isVisible());
    EXPECT_FALSE(scene->item(QStringLiteral("ide.workspace.gate.notice"))->isVisible());
    EXPECT_TRUE(enabled(*scene, QStringLiteral("ide.workspace.gate.workspace.") + admin));
    // A row's label is the workspace name followed by its role, here the customer role.
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.gate.workspace.") + customer)->property("text").toString(), u"고객사 공간 · 고객");
    scene->saveScreenshots(QStringLiteral("ide-workspace-choice"));
}

TEST_F(IdeWorkspaceViewsTest, WithoutTheServerOnlySignOutStaysEnabled)
{
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("고객사"), QStringLiteral("customer"));
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    online = false;
    // Raised by hand after the flag is flipped, so that whatever listens to the host reads the
    // connection state again before the page is shown.
    emit host->changed();
    const auto scene = show("IdeWorkspaceChoicePage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    for (const char* key : {"invitations", "create", "refresh"})
        EXPECT_FALSE(enabled(*scene, QStringLiteral("ide.workspace.gate.") + QLatin1String(key))) << key;
    EXPECT_FALSE(enabled(*scene, QStringLiteral("ide.workspace.gate.workspace.") + admin));
    EXPECT_TRUE(enabled(*scene, QStringLiteral("ide.workspace.gate.sign_out")));
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.gate.notice"))->property("text").toString(), DesktopIdeWorkspaceHost::noConnectionText);
}

TEST_F(IdeWorkspaceViewsTest, TheCreateDialogStaysOnAnOutsideTapAndCreates)
{
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    const auto scene = show("IdeWorkspaceChoicePage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    press(*scene, QStringLiteral("ide.workspace.gate.create"));
    settle(*scene);
    ASSERT_EQ(routes(*scene), 1);
    tapOutside(*scene);
    EXPECT_EQ(routes(*scene), 1) << "a tap outside closes nothing";
    ASSERT_NE(scene->item(QStringLiteral("ide.workspace.create.name")), nullptr);
    // The text goes to the scene and not to a named field, so the name field has to hold the focus
    // once the dialog is open.
    scene->type(QStringLiteral("새 공간"));
    press(*scene, QStringLiteral("ide.workspace.create.submit"));
    settle(*scene);
    // The new row and the end of the work are awaited together; the dialog is then given time to
    // leave before the routes are counted.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return host->workspaceRows().size() == 1 && !host->busy(); }));
    settle(*scene);
    EXPECT_EQ(routes(*scene), 0);
    // The selection may come later than the row in the list, so it gets a wait of its own.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return host->controller()->selected().has_value(); }))
        << "the created workspace is switched to";
    EXPECT_EQ(host->controller()->selected()->name, u"새 공간");
}

TEST_F(IdeWorkspaceViewsTest, EscapePopsAnIdleCreateDialog)
{
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    const auto scene = show("IdeWorkspaceChoicePage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    press(*scene, QStringLiteral("ide.workspace.gate.create"));
    settle(*scene);
    ASSERT_EQ(routes(*scene), 1);
    scene->key(Qt::Key_Escape);
    settle(*scene);
    EXPECT_EQ(routes(*scene), 0);
    // A deferred delete waits for an event loop to pick it up. Flushing such events here makes
    // sure that a popped dialog is really destroyed before the lookup expects null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.create.dialog")), nullptr);
}

TEST_F(IdeWorkspaceViewsTest, TheInvitationsButtonOpensTheInboxWhoseAcceptanceListsTheJoinedWorkspace)
{
    const QString inviter = fake.putAccount(Json{{"email", "owner@example.test"}, {"plan", "admin"}});
    const QString partner = fake.putIdeWorkspace(inviter, QStringLiteral("파트너 공간"));
    // A second client with key stores of its own, signed in as the inviter, so that its tokens do
    // not replace those of the host's user.
    customer_app::CustomerServerService theirs(std::make_shared<customer_app::testing::InMemoryKeychainStore>(),
                                               QUrl(QStringLiteral("varnel://desktop/auth/done")), fake.baseUrl(), [] {},
                                               std::make_shared<customer_app::testing::InMemoryKeychainStore>(),
                                               std::make_shared<customer_app::testing::InMemoryKeychainStore>());
    varnel::testing::runTask(theirs.saveTokens(fake.issueSession(inviter), [] { return true; }, false));
    // The invited address has to be that of the account the fixture signs in, since the invitation
    // is expected in that user's inbox.
    const customer_app::CustomerIdeMembers invited = varnel::testing::runTask(theirs.inviteIdeMembers(
            partner, {QStringLiteral("admin@example.test")}, customer_app::CustomerRole::customer, QStringLiteral("i-1")));
    const QString invitation = invited.invitations[0].id;
    // The cards and buttons fade into each theme's colours; the screenshots wait for that.
    vexa_kit::ManualAnimationDriver animations;
    startHost();
    ASSERT_TRUE(waitUntilLoaded());
    // An invitation by itself adds no row; the workspace joins the list after it has been
    // accepted.
    ASSERT_TRUE(host->workspaceRows().isEmpty());
    const auto scene = show("IdeWorkspaceChoicePage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    press(*scene, QStringLiteral("ide.workspace.gate.invitations"));
    settle(*scene);
    ASSERT_NE(scene->item(QStringLiteral("ide.invitations.inbox")), nullptr);
    const QString accept = QStringLiteral("ide.invitations.accept.") + invitation;
    // Settling inside the condition lets the inbox move on between polls. The null test comes
    // first because `enabled` dereferences the item, which may not exist yet.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] {
        settle(*scene);
        return scene->item(accept) && enabled(*scene, accept);
    }));
    EXPECT_EQ(scene->item(QStringLiteral("ide.invitations.line.") + invitation)->property("text").toString(), u"고객 · 7일 남음");
    scene->saveScreenshots(QStringLiteral("ide-workspace-invitations"), animations);
    tapOutside(*scene);
    ASSERT_EQ(routes(*scene), 1) << "a tap outside closes nothing";

    press(*scene, accept);
    // Checked straight after the press, with no settling or pumping between, because the busy
    // state lasts just until the reply is handled.
    EXPECT_FALSE(enabled(*scene, QStringLiteral("ide.invitations.refresh"))) << "nothing else runs while it loads";
    ASSERT_TRUE(varnel::testing::pumpUntil([&] {
        settle(*scene);
        return scene->item(QStringLiteral("ide.invitations.empty"))->isVisible();
    }));
    EXPECT_EQ(scene->item(QStringLiteral("ide.invitations.message"))->property("text").toString(),
              u"작업 공간에 참여했어요. 작업 공간 메뉴에서 선택할 수 있어요.");
    // The test does not refresh the host itself, so this row can only come from the dialog's
    // acceptance.
    ASSERT_EQ(host->workspaceRows().size(), 1) << "the acceptance refreshed the workspace list";
    EXPECT_EQ(host->workspaceRows()[0].toMap()[QStringLiteral("label")].toString(), u"파트너 공간 · 고객");

    press(*scene, QStringLiteral("ide.invitations.close"));
    settle(*scene);
    EXPECT_EQ(routes(*scene), 0);
}

TEST_F(IdeWorkspaceViewsTest, TheFailurePagesOfBothOpenings)
{
    const QString admin = fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    // An empty object stored under the registry key of this workspace's scope cannot be loaded as
    // a registry, which stops the opening at its resources.
    preferences.values.insert(projects_app::ProjectRegistry::keyFor(scopeOf(admin)), QStringLiteral("{}"));
    startHost();
    ASSERT_TRUE(waitForPage(Page::resourcesFailed));
    {
        // The inner block ends the first scene before the host moves on to the second failure.
        const auto scene = show("IdeWorkspaceStatusPage");
        ASSERT_TRUE(scene->ok()) << scene->errors();
        EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.status.text"))->property("text").toString(), u"이 작업 공간의 로컬 기록을 열지 못했어요.");
        EXPECT_FALSE(scene->item(QStringLiteral("ide.workspace.status.sign_out"))->isVisible());
        scene->saveScreenshots(QStringLiteral("ide-workspace-resources-failed"));
    }
    preferences.values.remove(projects_app::ProjectRegistry::keyFor(scopeOf(admin)));
    // With the bad registry value gone the resources open, and this sparse session record makes
    // the following local step fail instead. Both must be in place before the retry, which runs
    // the opening again.
    DesktopSessionDatabase::open(support.path(), scopeOf(admin))->writeSession(Json{{"version", 2}, {"id", "s"}, {"project", "/p"}});
    host->retryResources();
    ASSERT_TRUE(waitForPage(Page::localFailed));
    const auto scene = show("IdeWorkspaceStatusPage");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    // Signing out is offered on this failure, while the page for failed resources above hides it.
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.status.sign_out"))->isVisible());
    scene->saveScreenshots(QStringLiteral("ide-workspace-local-failed"));
}

TEST_F(IdeWorkspaceViewsTest, TheHostViewShowsThePageOfTheHostsState)
{
    // Offline before the host starts, so no workspace can be opened and the view has to come up
    // with the gate.
    online = false;
    startHost();
    const auto scene = show("IdeWorkspaceHostView { hostTheme: ThemePresets.dark }");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_EQ(scene->item(QStringLiteral("view"))->property("title").toString(), u"Varnel IDE");
    ASSERT_NE(scene->item(QStringLiteral("ide.workspace.gate")), nullptr);
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.gate"))->isVisible());
}

TEST_F(IdeWorkspaceViewsTest, TheHostViewPlacesTheAppBuildersViewAndDropsItWithItsOpening)
{
    // The first workspace is the one selected at the start.
    fake.putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
    const QString customer = fake.putIdeWorkspace(userId, QStringLiteral("고객사"), QStringLiteral("customer"));
    DesktopIdeWorkspaceHostInputs made = inputs();
    // A bare item stands for the app's view. It is returned without a parent and the test does not
    // delete it; the end of its workspace's opening does.
    made.appBuilder = [](DesktopIdeWorkspaceContext, customer_app::CustomerIdeWorkspaceController*) -> QObject* {
        auto* view = new QQuickItem;
        view->setObjectName(QStringLiteral("built.app"));
        return view;
    };
    host = std::make_unique<DesktopIdeWorkspaceHost>(std::move(made));
    // Shown before the host has reached the app page, so the view has to place the built item in
    // answer to a change of state.
    const auto scene = show("IdeWorkspaceHostView { hostTheme: ThemePresets.dark }");
    ASSERT_TRUE(scene->ok()) << scene->errors();
    ASSERT_TRUE(waitForPage(Page::app));
    QQuickItem* built = scene->item(QStringLiteral("built.app"));
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->isVisible());
    EXPECT_EQ(built->parentItem(), scene->item(QStringLiteral("ide.workspace.app")));
    // A frame is rendered first, so that the layout has given the placed item its size.
    scene->grab();
    EXPECT_EQ(built->size(), scene->item(QStringLiteral("view"))->size());
    EXPECT_FALSE(scene->item(QStringLiteral("ide.workspace.gate"))->isVisible());

    // Turns null when the item is destroyed. The raw `built` pointer must not be used after the
    // switch below.
    const QPointer<QQuickItem> placed = built;
    // A customer workspace leads back to the choice page and gets no app view.
    host->selectWorkspace(customer);
    ASSERT_TRUE(waitForPage(Page::choice));
    EXPECT_TRUE(placed.isNull()) << "the view went with its workspace's opening";
    EXPECT_FALSE(scene->item(QStringLiteral("ide.workspace.app"))->isVisible());
    EXPECT_TRUE(scene->item(QStringLiteral("ide.workspace.gate"))->isVisible());
}

} // namespace
} // namespace varnel::app::testing
