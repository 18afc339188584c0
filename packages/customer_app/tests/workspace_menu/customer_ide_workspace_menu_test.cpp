// The title area's switcher and the create dialog, loaded offscreen over a workspace controller
// against the local stand-in of the hosted service, found by key.

#include "customer_app/workspace_menu/customer_ide_create_workspace.h"
#include "customer_app/workspace_menu/customer_ide_workspace_views.h"

#include "base/completer.h"
#include "core/testing/in_memory_preferences_store.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using vexa_kit::KitScene;
using Controller = CustomerIdeWorkspaceController;

const QString kMenuEndpoint = QStringLiteral("customerIdeWorkspace");

// Holds a signed-in service, two workspaces on the fake server and a controller over them. A test
// initialises the controller first and calls showMenu after it; presses then go to items by key,
// and settleScene lets the scene catch up before anything is read.
class CustomerIdeWorkspaceMenuTest : public CustomerServiceFixture {
protected:
    CustomerIdeWorkspaceMenuTest()
    {
        first = fake->putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
        second = fake->putIdeWorkspace(userId, QStringLiteral("고객사 공간"), QStringLiteral("customer"));
        service = makeService();
        signIn(*service);
        // The controller asks for the connection state and the user through callables, so a test
        // that flips `online` changes what it sees from then on.
        controller = std::make_unique<Controller>([this] { return online; }, service.get(),
                                                  [this] { return service->authenticatedUserId(); }, QStringLiteral("ab").repeated(32),
                                                  userId, &preferences);
    }

    // The menu in a scene of its own, in the light and dark presets.
    void showMenu()
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                           QSize(560, 560), QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // The menu works on this raw pointer, so a test that wants another controller has to
        // replace it before calling showMenu.
        menu = new CustomerIdeWorkspaceMenu(controller.get(), scene->item(QStringLiteral("view")));
        menu->setPosition(QPointF(16, 40));
        settleScene();
        ASSERT_NE(scene->item(QStringLiteral("ide.workspace.menu")), nullptr);
    }

    void settleScene()
    {
        // Moves the scene on by 4 * 100 ms and then 250 ms, 650 ms in all, with a grab after each
        // part. The second part gives time to whatever the first rendered frame set going. Delayed
        // server replies are released by tick() in these tests, not from here.
        for (int i = 0; i < 4; ++i)
            scene->step(100ms);
        scene->grab();
        scene->step(250ms);
        scene->grab();
    }

    void press(const QString& key)
    {
        QQuickItem* item = scene->item(key);
        // A failed ASSERT leaves only this helper and the test goes on, so later checks may fail
        // as a result of this one.
        ASSERT_NE(item, nullptr) << key.toStdString();
        // Invokes `pressed` by name, past hit testing and the enabled check of real pointer input.
        // It therefore reaches disabled items too, and these have to refuse by themselves.
        QMetaObject::invokeMethod(item, "pressed");
        settleScene();
    }

    bool enabled(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        EXPECT_NE(item, nullptr) << key.toStdString();
        // A missing item has already failed the test above; answering false keeps it from crashing
        // as well.
        return item && item->property("isEnabled").toBool();
    }

    void openPopover()
    {
        press(QStringLiteral("ide.workspace.menu"));
        ASSERT_NE(scene->item(QStringLiteral("ide.workspace.memberships")), nullptr) << "the popover did not open";
    }

    bool shown(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        // Here a missing item simply counts as not shown, unlike in enabled(), because several
        // lines exist only in certain states.
        return item && item->isVisible();
    }

    // Number of open overlay routes: 0 with nothing open, 1 with the create dialog open.
    int routes() const { return vexa_kit::OverlayRouteStack::rootOf(scene->item(QStringLiteral("view")))->depth(); }

    QString first, second;
    bool online = true;
    // The controller keeps a pointer to these preferences and to the service, so both are declared
    // before it and outlive it.
    core::testing::InMemoryPreferencesStore preferences;
    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<Controller> controller;
    // Declared before the scene, so it outlives it.
    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<KitScene> scene;
    CustomerIdeWorkspaceMenu* menu = nullptr;
};

TEST_F(CustomerIdeWorkspaceMenuTest, TheListShowsEachWorkspaceWithItsRoleCountsAndTheOneInUse)
{
    runTask(controller->initialize(false));
    showMenu();
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.menu.label"))->property("text").toString(), u"데모 작업 공간");
    openPopover();
    QQuickItem* chosen = scene->item(QStringLiteral("ide.workspace.select.") + first);
    QQuickItem* other = scene->item(QStringLiteral("ide.workspace.select.") + second);
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(other, nullptr);
    // The first workspace was put without a role and shows as Admin, the second was put as a
    // customer. Each has one member and no apps.
    EXPECT_EQ(chosen->property("description").toString(), u"Admin 1명 · 앱 0");
    EXPECT_EQ(other->property("description").toString(), u"고객 1명 · 앱 0");
    EXPECT_TRUE(chosen->property("selected").toBool());
    EXPECT_FALSE(other->property("selected").toBool());
    EXPECT_TRUE(enabled(QStringLiteral("ide.workspace.invitations")));
    EXPECT_TRUE(enabled(QStringLiteral("ide.workspace.create")));
    EXPECT_FALSE(shown(QStringLiteral("ide.workspace.offline")));
    scene->saveScreenshots(QStringLiteral("ide-workspace-menu"), animations);

    press(QStringLiteral("ide.workspace.select.") + second);
    // Waits for both, since the new selection alone does not show that the controller has finished
    // its work.
    ASSERT_TRUE(pumpUntil([&] { return controller->selectedId() == second && !controller->busy(); }));
    settleScene();
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.memberships")), nullptr) << "choosing closes the popover";
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.menu.label"))->property("text").toString(), u"고객사 공간");
}

TEST_F(CustomerIdeWorkspaceMenuTest, WithoutAListOnlyTheInvitationsCreateAndMessagesShow)
{
    // Injected before initialize, so the very first listing is the one that fails.
    fake->injectNext(kMenuEndpoint, QStringLiteral("listMine"), {.status = 503, .body = "{}"});
    runTask(controller->initialize(false));
    showMenu();
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.menu.label"))->property("text").toString(), u"작업 공간 선택");
    openPopover();
    const QList<QQuickItem*> rows = scene->item(QStringLiteral("ide.workspace.memberships"))->childItems();
    // Looks at every row by its key prefix, so a leftover row of any workspace would be caught,
    // not just those of the two known ones.
    for (QQuickItem* row : rows)
        EXPECT_FALSE(row->objectName().startsWith(QStringLiteral("ide.workspace.select."))) << row->objectName().toStdString();
    EXPECT_TRUE(shown(QStringLiteral("ide.workspace.invitations")));
    EXPECT_TRUE(shown(QStringLiteral("ide.workspace.create")));
    EXPECT_TRUE(shown(QStringLiteral("ide.workspace.error")));
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.error"))->property("text").toString(),
              QStringLiteral("작업 공간을 확인하지 못했어요. 서버에 문제가 있어요. 잠시 뒤 다시 시도해 주세요. (서버 응답 503)"));
    scene->saveScreenshots(QStringLiteral("ide-workspace-menu-empty"), animations);
}

TEST_F(CustomerIdeWorkspaceMenuTest, DuringARefreshOnlyTheInvitationsStayEnabled)
{
    runTask(controller->initialize(false));
    showMenu();
    // Injected after initialize has used up its own listing, so the delay falls on the refresh.
    fake->injectNext(kMenuEndpoint, QStringLiteral("listMine"), {.delay = 100ms});
    // Started without waiting, which leaves the refresh open while the popover is opened and read.
    auto refreshing = startVoidTask(controller->refresh());
    openPopover();
    EXPECT_FALSE(enabled(QStringLiteral("ide.workspace.select.") + first));
    EXPECT_FALSE(enabled(QStringLiteral("ide.workspace.select.") + second));
    EXPECT_FALSE(enabled(QStringLiteral("ide.workspace.create")));
    EXPECT_TRUE(enabled(QStringLiteral("ide.workspace.invitations")));
    // The second listing must have reached the server before time moves. Ticking earlier could
    // pass the 100 ms before the delay has begun.
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kMenuEndpoint, QStringLiteral("listMine")) == 2; }));
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return refreshing->done; }));
    settleScene();
    EXPECT_TRUE(enabled(QStringLiteral("ide.workspace.select.") + second));
    EXPECT_TRUE(enabled(QStringLiteral("ide.workspace.create")));
}

TEST_F(CustomerIdeWorkspaceMenuTest, OfflineEverythingIsDisabledAndTheOfflineLineShows)
{
    runTask(controller->initialize(false));
    online = false;
    // A fresh controller over the same preferences, initialised without a connection, has to come
    // up offline. The shown controller is then rebuilt in the same way, and still offers both
    // workspaces that were listed while online.
    Controller copy([this] { return online; }, service.get(), [this] { return service->authenticatedUserId(); },
                    QStringLiteral("ab").repeated(32), userId, &preferences);
    runTask(copy.initialize(true));
    ASSERT_TRUE(copy.offline());
    controller = std::make_unique<Controller>([this] { return online; }, service.get(), [this] { return service->authenticatedUserId(); },
                                              QStringLiteral("ab").repeated(32), userId, &preferences);
    runTask(controller->initialize(true));
    showMenu();
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.menu.label"))->property("text").toString(), u"데모 작업 공간");
    openPopover();
    // Offline even the invitations are off, whereas a refresh leaves them enabled.
    for (const QString& key : {QStringLiteral("ide.workspace.select.") + first, QStringLiteral("ide.workspace.select.") + second,
                               QStringLiteral("ide.workspace.invitations"), QStringLiteral("ide.workspace.create")})
        EXPECT_FALSE(enabled(key)) << key.toStdString();
    EXPECT_TRUE(shown(QStringLiteral("ide.workspace.offline")));
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.offline"))->property("text").toString(), u"오프라인에서는 작업 공간을 바꿀 수 없어요.");
    scene->saveScreenshots(QStringLiteral("ide-workspace-menu-offline"), animations);
}

TEST_F(CustomerIdeWorkspaceMenuTest, DuringASwitchTheTriggerIsDisabled)
{
    runTask(controller->initialize(false));
    Completer<bool> release;
    int owner = 0;
    // A switch asks this callback before leaving the current workspace. It answers only once
    // `release` completes, which holds the switch open for as long as the checks need.
    controller->attachDeparture(&owner, [&](QString) -> QCoro::Task<bool> {
        const bool answer = co_await release.future();
        co_return answer;
    });
    showMenu();
    EXPECT_TRUE(enabled(QStringLiteral("ide.workspace.menu")));
    openPopover();
    press(QStringLiteral("ide.workspace.select.") + second);
    // True right after the press, because the switch is already waiting for the callback.
    ASSERT_TRUE(controller->switching());
    EXPECT_FALSE(enabled(QStringLiteral("ide.workspace.menu")));
    // press() calls the trigger in spite of its disabled state, so the closed popover shows that
    // the trigger itself refuses.
    press(QStringLiteral("ide.workspace.menu"));
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.memberships")), nullptr) << "a disabled trigger opens nothing";
    // Any answer ends the wait. The test goes on to check only that the trigger comes back, not
    // which workspace is in use.
    release.complete(false);
    ASSERT_TRUE(pumpUntil([&] { return !controller->switching(); }));
    settleScene();
    EXPECT_TRUE(enabled(QStringLiteral("ide.workspace.menu")));
}

TEST_F(CustomerIdeWorkspaceMenuTest, TheInvitationsEntryOpensTheInbox)
{
    runTask(controller->initialize(false));
    showMenu();
    openPopover();
    press(QStringLiteral("ide.workspace.invitations"));
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.memberships")), nullptr);
    ASSERT_NE(scene->item(QStringLiteral("ide.invitations.inbox")), nullptr);
    // Opening the inbox loads its invitations by itself, with exactly one request.
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(QStringLiteral("customerIdeMembers"), QStringLiteral("invitationsForMe")) == 1; }));
    press(QStringLiteral("ide.invitations.close"));
    EXPECT_EQ(routes(), 0);
}

TEST_F(CustomerIdeWorkspaceMenuTest, AFailedCreateKeepsTheDialogWithTheNameAndASecondPressRepeatsTheKey)
{
    runTask(controller->initialize(false));
    showMenu();
    openPopover();
    press(QStringLiteral("ide.workspace.create"));
    ASSERT_NE(scene->item(QStringLiteral("ide.workspace.create.dialog")), nullptr);
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.create.name"))->property("hint").toString(), u"회사·팀 이름");
    // Typed without focusing the field first, so the name field must have taken focus when the
    // dialog opened.
    scene->type(QStringLiteral("새 공간"));
    // Refuses one create only; the second press gets the regular answer.
    fake->injectNext(kMenuEndpoint, QStringLiteral("create"), {.status = 409, .body = "{}"});
    press(QStringLiteral("ide.workspace.create.submit"));
    // Waits for an error as well as for the end of the work, as not being busy alone would also be
    // true before the attempt.
    ASSERT_TRUE(pumpUntil([&] { return !controller->busy() && controller->error(); }));
    settleScene();
    ASSERT_EQ(routes(), 1) << "a failure keeps the dialog";
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.create.name"))->property("text").toString(), u"새 공간");
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.create.error"))->property("text").toString(), u"작업 공간을 만들지 못했어요. (서버 응답 409)");
    scene->saveScreenshots(QStringLiteral("ide-workspace-create-failed"), animations);

    press(QStringLiteral("ide.workspace.create.submit"));
    // Two workspaces come from the fixture, the created one is the third.
    ASSERT_TRUE(pumpUntil([&] { return controller->workspaces()->workspaces.size() == 3 && !controller->busy(); }));
    settleScene();
    EXPECT_EQ(routes(), 0) << "a created workspace closes the dialog";
    QStringList keys;
    // The log holds other requests too, so the keys are taken from the create calls alone. Equal
    // keys mark the second press as a repeat of the first attempt and not as a request for another
    // workspace.
    for (const fake_service::LoggedRequest& request : fake->requests())
        if (request.path == u"/customerIdeWorkspace/create")
            keys.append(fromStd(parseJson(request.body)["requestKey"].get<std::string>()));
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0], keys[1]);
    // Switching to the new workspace may end after the dialog has closed, so it is waited for
    // separately.
    ASSERT_TRUE(pumpUntil([&] { return controller->selected() && controller->selected()->name == u"새 공간" && !controller->busy(); }))
        << "the created workspace is switched to";
}

TEST_F(CustomerIdeWorkspaceMenuTest, NothingClosesTheDialogWhileItSubmits)
{
    runTask(controller->initialize(false));
    showMenu();
    openPopover();
    press(QStringLiteral("ide.workspace.create"));
    scene->type(QStringLiteral("새 공간"));
    // The delayed reply keeps the submit open until the test ticks.
    fake->injectNext(kMenuEndpoint, QStringLiteral("create"), {.delay = 100ms});
    press(QStringLiteral("ide.workspace.create.submit"));
    ASSERT_TRUE(controller->busy());
    // While it submits, the button changes its label and the name can no longer be edited, so the
    // field keeps showing what was sent.
    EXPECT_EQ(scene->item(QStringLiteral("ide.workspace.create.submit"))->property("label").toString(), u"만드는 중…");
    EXPECT_FALSE(scene->item(QStringLiteral("ide.workspace.create.name"))->isEnabled());
    // Escape and the cancel button are both tried; the one route still open afterwards shows that
    // neither closed the dialog.
    scene->key(Qt::Key_Escape);
    press(QStringLiteral("ide.workspace.create.cancel"));
    EXPECT_EQ(routes(), 1);
    // The request has to arrive before the clock moves, or its delay would start after the tick
    // and the reply would stay held.
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kMenuEndpoint, QStringLiteral("create")) == 1; }));
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return !controller->busy() && controller->selected()->name == u"새 공간"; }));
    settleScene();
    EXPECT_EQ(routes(), 0);
}

TEST(CustomerIdeWorkspaceMenuAvatar, TakesTheFirstUserPerceivedCharacter)
{
    EXPECT_EQ(CustomerIdeWorkspaceMenuModel::avatarOf(QString()), QString());
    EXPECT_EQ(CustomerIdeWorkspaceMenuModel::avatarOf(QStringLiteral("데모")), u"데");
    // Three emoji joined by two zero width joiners are seen as one character but take 3 * 2 + 2 =
    // 8 UTF-16 units. Cutting after the first unit or the first code point would break it, so the
    // expected text is all that precedes the space.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 팀");
    EXPECT_EQ(CustomerIdeWorkspaceMenuModel::avatarOf(family), family.left(family.indexOf(u' ')));
    // An e followed by a combining accent: two code units that belong together.
    const QString accented = QString::fromUtf8("e\xCC\x81quipe");
    EXPECT_EQ(CustomerIdeWorkspaceMenuModel::avatarOf(accented), accented.left(2));
}

} // namespace
} // namespace varnel::customer_app::testing
