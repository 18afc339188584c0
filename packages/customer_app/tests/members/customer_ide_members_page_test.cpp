// The members destination and its dialogs, loaded offscreen over a workspace controller against the
// local stand-in of the hosted service with fake time, found by key.

#include "customer_app/members/customer_ide_members_views.h"

#include "core/testing/in_memory_preferences_store.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"
#include "customer_app/views/customer_palette.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::runTask;
using vexa_kit::KitScene;
using Page = CustomerIdeMembersPageModel;

// Sets up two workspaces, one the user administers and one where the user is a customer, and a
// scene that showPage() builds on demand. Tests reach items by key and drive them through the
// model, by invoking their signal, or with real mouse events.
class CustomerIdeMembersPageTest : public CustomerServiceFixture {
protected:
    // The customer account is seeded with its membership because it needs a business name and a
    // shared app, which the dialogs show. The workspace controller is created but not initialised,
    // so each test decides whether the page appears before or after a workspace is selected.
    CustomerIdeMembersPageTest()
    {
        workspace = fake->putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
        other = fake->putIdeWorkspace(userId, QStringLiteral("고객사 공간"), QStringLiteral("customer"));
        fake->seed(Json{{"accounts", Json::array({Json{{"email", "customer@example.test"},
                                                       {"displayName", "고객"},
                                                       {"businessName", "예시 상점"},
                                                       {"ideMemberships", Json::array({Json{{"id", toStd(workspace)},
                                                                                            {"role", "customer"},
                                                                                            {"sharedApps", Json::array({"예시 앱"})}}})}}})}});
        customerId = fake->userIdOf(QStringLiteral("customer@example.test"));
        service = makeService();
        signIn(*service);
        // `online` is read at each call, but flipping it tells nobody; tests emit changed()
        // themselves to make the page look again.
        workspaces = std::make_unique<CustomerIdeWorkspaceController>([this] { return online; }, service.get(),
                                                                      [this] { return service->authenticatedUserId(); },
                                                                      QStringLiteral("ab").repeated(32), userId, &preferences);
    }

    // Builds an empty host item in the dark theme and puts the page inside it. The page gets its
    // size by hand, equal to the scene's. A failed assertion here leaves only this helper, not the
    // calling test.
    void showPage(QSize size = QSize(1200, 760))
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, size,
                                           QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        page = new CustomerIdeMembersWorkspacePage(workspaces.get(), scene->item(QStringLiteral("view")), &time);
        page->setSize(QSizeF(size));
        settleAll();
    }

    // Moves the scene on by 650 ms in all, four steps of 100 and one of 250, with a frame grabbed
    // after each stretch.
    void settleScene()
    {
        for (int i = 0; i < 4; ++i)
            scene->step(100ms);
        scene->grab();
        scene->step(250ms);
        scene->grab();
    }

    // Runs two rounds, since drawing the scene can start work with the service, and its answer in
    // turn changes the scene. The second round settles and draws what the first one set off.
    void settleAll()
    {
        settle();
        settleScene();
        settle();
        settleScene();
    }

    // False for an item that is hidden as well as for one that does not exist. Where a test needs
    // the item to be gone, it compares with nullptr instead.
    bool shown(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        return item && item->isVisible();
    }

    // A missing item gives an empty string, so a comparison with real text also proves that the
    // item exists.
    QString textOf(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        return item ? item->property("text").toString() : QString();
    }

    // Invokes `pressed` on the item directly, without hit testing and without looking at its
    // enabled state. It shows what a press leads to, not that the mouse can reach the item;
    // click() covers that.
    void press(const QString& key)
    {
        QQuickItem* item = scene->item(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        QMetaObject::invokeMethod(item, "pressed");
        settleAll();
    }

    // Uses EXPECT because the ASSERT macros need a function that returns void. A missing item is
    // reported as a failure and then counts as disabled.
    bool kitEnabled(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        EXPECT_NE(item, nullptr) << key.toStdString();
        return item && item->property("isEnabled").toBool();
    }

    // A press and release at the item's centre, as the window delivers them.
    void click(const QString& key)
    {
        QQuickItem* item = scene->item(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        // The event goes to the window, so the item's centre has to be translated into scene
        // coordinates first.
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene->window(), &down);
        // The release names the left button as its cause but carries no held buttons, since that
        // field describes the state after the event.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene->window(), &up);
        settleAll();
    }

    // A VarnelButton's kit button.
    bool buttonEnabled(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        EXPECT_NE(item, nullptr) << key.toStdString();
        // The enabled state is read from the inner kit button, found by its object name anywhere
        // below the item, and not from the outer item.
        auto* kit = item ? item->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit")) : nullptr;
        return kit && kit->property("isEnabled").toBool();
    }

    int calls(const char* method) const { return fake->countRequests(QStringLiteral("customerIdeMembers"), QString::fromLatin1(method)); }

    QString workspace, other, customerId;
    bool online = true;
    // Declared before the workspace controller, which keeps its address, so it is destroyed after
    // it.
    core::testing::InMemoryPreferencesStore preferences;
    std::unique_ptr<CustomerServerService> service;
    // Declared after the service and before the scene. The page in the scene uses this controller
    // and the controller uses the service, and destruction runs in the opposite order.
    std::unique_ptr<CustomerIdeWorkspaceController> workspaces;
    // Declared before the scene, so it outlives it.
    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<KitScene> scene;
    // Null until showPage() has run; the tests dereference it without a check.
    CustomerIdeMembersWorkspacePage* page = nullptr;
};

TEST_F(CustomerIdeMembersPageTest, OnlyASelectedAdministratorWorkspaceThatWasNotRevokedShowsThePage)
{
    // Shown before the workspaces are initialised, so nothing is selected yet: the page must show
    // the denial and have no model.
    showPage();
    EXPECT_TRUE(shown(QStringLiteral("ide.members.denied")));
    EXPECT_EQ(page->model(), nullptr);

    runTask(workspaces->initialize(false));
    settleAll();
    ASSERT_NE(page->model(), nullptr);
    EXPECT_FALSE(shown(QStringLiteral("ide.members.denied")));
    EXPECT_TRUE(shown(QStringLiteral("ide.members.roster")));
    // A QPointer turns null when its object is destroyed, which lets the test tell a deleted
    // controller from one that is only no longer shown.
    const QPointer<CustomerIdeMembersController> first = page->members();

    // The user is just a customer in this workspace. Selecting it must remove both the model and
    // the members controller of the first one.
    ASSERT_TRUE(runTask(workspaces->selectWorkspace(other)));
    settleAll();
    EXPECT_TRUE(shown(QStringLiteral("ide.members.denied")));
    EXPECT_EQ(page->model(), nullptr);
    EXPECT_TRUE(first.isNull()) << "the owner went with its controller";

    // Coming back builds a new controller, and it must have loaded its roster by itself.
    ASSERT_TRUE(runTask(workspaces->selectWorkspace(workspace)));
    settleAll();
    ASSERT_NE(page->members(), nullptr);
    EXPECT_TRUE(page->members()->loaded());
    // The list now gives the workspace another role: access is revoked.
    Json list = fake->ideCatalogOf(userId);
    for (Json& entry : list["workspaces"])
        if (entry["id"] == toStd(workspace))
            entry["role"] = "customer";
    // Replaces one answer to the list request, so the next refresh finds the same workspace with
    // the customer role.
    fake->injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.status = 200, .body = dumpJson(list)});
    runTask(workspaces->refresh());
    settleAll();
    // Makes sure the denial below comes from the revocation and not from a workspace that is no
    // longer selected.
    ASSERT_TRUE(workspaces->accessRevoked());
    EXPECT_TRUE(shown(QStringLiteral("ide.members.denied")));
    EXPECT_EQ(textOf(QStringLiteral("ide.members.denied")), CustomerIdeMembersWorkspacePage::deniedText);
    EXPECT_FALSE(shown(QStringLiteral("ide.members.header")));
}

TEST_F(CustomerIdeMembersPageTest, TheRosterTabsAndInspectorComeFromTheServersRoster)
{
    runTask(workspaces->initialize(false));
    showPage();
    // The header joins the workspace name with the member count, here the administrator and the
    // customer.
    EXPECT_EQ(textOf(QStringLiteral("ide.members.header")), u"데모 작업 공간 · 2명");
    EXPECT_EQ(textOf(QStringLiteral("ide.members.title")), u"멤버 · 권한");
    EXPECT_TRUE(buttonEnabled(QStringLiteral("ide.members.invite")));
    // The revision is part of the role items' keys, so it is read after the page has loaded. Once
    // the controller's revision moves on, these keys no longer find the items.
    const quint64 revision = page->members()->revision();
    const QString roleKey = QStringLiteral("ide.members.role.%1.0.%2").arg(customerId).arg(revision);
    ASSERT_NE(scene->item(roleKey), nullptr) << roleKey.toStdString();
    EXPECT_TRUE(scene->item(roleKey)->isEnabled());
    // The only active administrator can be neither demoted nor disabled.
    const QString ownRole = QStringLiteral("ide.members.role.%1.0.%2").arg(userId).arg(revision);
    ASSERT_NE(scene->item(ownRole), nullptr);
    EXPECT_FALSE(scene->item(ownRole)->isEnabled());
    EXPECT_FALSE(scene->item(QStringLiteral("ide.members.enabled.") + userId)->property("isEnabled").toBool());
    EXPECT_TRUE(scene->item(QStringLiteral("ide.members.enabled.") + customerId)->property("isEnabled").toBool());
    // Nobody selected: the inspector shows the signed-in administrator.
    EXPECT_TRUE(shown(QStringLiteral("ide.members.inspector.") + userId));
    // With nobody selected the count is that of the administrator, five of five. The customer
    // selected below has three of five, so the number must follow the selection.
    EXPECT_EQ(textOf(QStringLiteral("ide.members.inspector.count")), u"5개 중 5개 켜짐");
    scene->saveScreenshots(QStringLiteral("ide-members-roster"), animations);

    page->model()->select(customerId);
    settleAll();
    EXPECT_TRUE(shown(QStringLiteral("ide.members.inspector.") + customerId));
    EXPECT_EQ(textOf(QStringLiteral("ide.members.inspector.count")), u"5개 중 3개 켜짐");

    // A real mouse click, so this also checks that the tab receives input. The other tab is set
    // through the model further down.
    click(QStringLiteral("ide.members.tab.2"));
    EXPECT_EQ(page->model()->tab(), 2);
    EXPECT_TRUE(shown(QStringLiteral("ide.members.customer.") + customerId));
    EXPECT_TRUE(shown(QStringLiteral("ide.members.customers.note")));
    scene->saveScreenshots(QStringLiteral("ide-members-customers"), animations);
    press(QStringLiteral("ide.members.customer.") + customerId);
    ASSERT_TRUE(shown(QStringLiteral("ide.members.apps.dialog")));
    // The title uses the account's business name, not its display name.
    EXPECT_EQ(scene->item(QStringLiteral("ide.members.apps.dialog"))->property("title").toString(), u"예시 상점 · 공유 앱");
    EXPECT_FALSE(shown(QStringLiteral("ide.members.apps.empty")));
    scene->saveScreenshots(QStringLiteral("ide-members-apps"), animations);
    press(QStringLiteral("ide.members.apps.close"));
    // A closed dialog must leave the scene entirely, and the model must forget whose apps were
    // shown.
    EXPECT_EQ(scene->item(QStringLiteral("ide.members.apps.dialog")), nullptr);
    EXPECT_EQ(page->model()->membersAppsShown(), std::nullopt);

    page->model()->setTab(1);
    settleAll();
    EXPECT_TRUE(shown(QStringLiteral("ide.members.invitations.empty")));
}

TEST_F(CustomerIdeMembersPageTest, AnUnreachableServiceShowsNoRosterEvenOneLoadedBefore)
{
    runTask(workspaces->initialize(false));
    showPage();
    ASSERT_TRUE(shown(QStringLiteral("ide.members.roster")));
    online = false;
    // Stands for the notification that would come with the loss of connection.
    emit workspaces->changed();
    settleAll();
    // Neither the workspace name nor the count survives from the earlier roster; placeholders take
    // their place.
    EXPECT_EQ(textOf(QStringLiteral("ide.members.header")), u"팀 · —명");
    EXPECT_TRUE(shown(QStringLiteral("ide.members.offline")));
    EXPECT_EQ(textOf(QStringLiteral("ide.members.offline")), Page::offlineText);
    // The list must be absent, not merely hidden, although the same roster was on screen a moment
    // ago.
    EXPECT_EQ(scene->item(QStringLiteral("ide.members.roster")), nullptr);
}

TEST_F(CustomerIdeMembersPageTest, SwitchingAMemberOffAsksFirstAndOnChangesAtOnce)
{
    runTask(workspaces->initialize(false));
    showPage();
    page->model()->switchMember(customerId, false);
    settleAll();
    ASSERT_TRUE(shown(QStringLiteral("ide.members.disable.dialog")));
    EXPECT_EQ(scene->item(QStringLiteral("ide.members.disable.dialog"))->property("title").toString(), u"고객 님을 비활성화할까요?");
    // The switch has only opened the dialog so far. The request goes out when the dialog is
    // submitted.
    EXPECT_EQ(calls("setMember"), 0);
    scene->saveScreenshots(QStringLiteral("ide-members-disable"), animations);

    press(QStringLiteral("ide.members.disable.submit"));
    EXPECT_EQ(calls("setMember"), 1);
    EXPECT_FALSE(page->members()->roster()->find(customerId)->enabled);
    EXPECT_EQ(scene->item(QStringLiteral("ide.members.disable.dialog")), nullptr);

    // Switching on skips the question: no dialog appears and the second request is sent straight
    // away.
    page->model()->switchMember(customerId, true);
    settleAll();
    EXPECT_EQ(scene->item(QStringLiteral("ide.members.disable.dialog")), nullptr);
    EXPECT_EQ(calls("setMember"), 2);
    EXPECT_TRUE(page->members()->roster()->find(customerId)->enabled);
}

TEST_F(CustomerIdeMembersPageTest, TheInviteDialogCountsOnlyAnAcceptableListAndKeepsAFailureOpen)
{
    runTask(workspaces->initialize(false));
    showPage();
    press(QStringLiteral("ide.members.invite"));
    QQuickItem* dialog = scene->item(QStringLiteral("ide.members.invite.dialog"));
    ASSERT_NE(dialog, nullptr);
    const struct {
        QString text;
        const char* label;
        bool enabled;
    } cases[] = {
        {QString(), "0명 초대", false},
        {QStringLiteral("a@x.io,"), "0명 초대", false},
        {QStringList(21, QStringLiteral("a@x.io")).join(u','), "0명 초대", false},
        {QStringLiteral("A@x.io, a@x.io"), "1명 초대", true},
        {QStringLiteral("new@example.test, b@y.io"), "2명 초대", true},
    };
    for (const auto& c : cases) {
        // Sets the dialog's text property in place of typing; label and button must follow from
        // that alone.
        dialog->setProperty("emails", c.text);
        scene->grab();
        EXPECT_EQ(textOf(QStringLiteral("ide.members.invite.submit")), QString::fromUtf8(c.label)) << c.text.toStdString();
        EXPECT_EQ(kitEnabled(QStringLiteral("ide.members.invite.submit")), c.enabled) << c.text.toStdString();
    }
    scene->saveScreenshots(QStringLiteral("ide-members-invite"), animations);

    // The last case left a valid list of two addresses in the dialog, so the submit below really
    // sends a request and meets this failure.
    fake->injectNext(QStringLiteral("customerIdeMembers"), QStringLiteral("invite"), {.status = 503, .body = "{}"});
    press(QStringLiteral("ide.members.invite.submit"));
    ASSERT_NE(scene->item(QStringLiteral("ide.members.invite.dialog")), nullptr);
    EXPECT_TRUE(shown(QStringLiteral("ide.members.invite.message")));
    EXPECT_EQ(textOf(QStringLiteral("ide.members.invite.message")), Page::inviteFailedText);
    // The addresses are still acceptable, but a failed write leaves the controller unwritable
    // until a load succeeds, so the same invite cannot be sent again right away.
    EXPECT_FALSE(kitEnabled(QStringLiteral("ide.members.invite.submit")));
    EXPECT_FALSE(page->members()->writable());
}

TEST_F(CustomerIdeMembersPageTest, LosingAccessClosesAnOpenDialog)
{
    runTask(workspaces->initialize(false));
    showPage();
    press(QStringLiteral("ide.members.invite"));
    ASSERT_NE(scene->item(QStringLiteral("ide.members.invite.dialog")), nullptr);
    EXPECT_TRUE(page->model()->inviteOpen());
    online = false;
    // The dialog is open when access goes. Both the scene and the model have to close it,
    // otherwise the model would still report an open invite.
    emit workspaces->changed();
    settleAll();
    EXPECT_EQ(scene->item(QStringLiteral("ide.members.invite.dialog")), nullptr);
    EXPECT_FALSE(page->model()->inviteOpen());
}

TEST(CustomerIdeMembersPageRules, LastSeenCountsWholeUnitsBeforeTheServersTime)
{
    const Timestamp now = timestampFromEpochMicros(1'700'000'000'000'000);
    // `before` is how long before `now` the member was seen; nullopt stands for a member without a
    // recorded visit.
    const struct {
        std::optional<std::chrono::seconds> before;
        const char* text;
    } cases[] = {
        {std::nullopt, "접속 기록 없음"},
        {std::chrono::seconds(-30), "지금"},
        {59s, "지금"},
        {60s, "1분 전"},
        {59min + 59s, "59분 전"},
        {1h, "1시간 전"},
        {23h + 59min, "23시간 전"},
        {24h, "어제"},
        {25h, "어제"},
        {48h, "2일 전"},
    };
    for (const auto& c : cases) {
        // Keeps the missing value missing, so that lastSeen() itself has to deal with it.
        const std::optional<Timestamp> at = c.before ? std::optional<Timestamp>(now - *c.before) : std::nullopt;
        EXPECT_EQ(Page::lastSeen(at, now), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(CustomerIdeMembersPageRules, AFailedDeliveryOutranksExpiry)
{
    const Timestamp now = timestampFromEpochMicros(1'700'000'000'000'000);
    CustomerIdeInvitation invitation;
    // The invitation ran out a day ago and its delivery failed as well. Both states apply, so the
    // result shows which one wins.
    invitation.createdAt = now - std::chrono::days(8);
    invitation.expiresAt = now - std::chrono::days(1);
    invitation.deliveryState = CustomerInvitationDelivery::failed;
    EXPECT_EQ(Page::invitationStatus(invitation, now), u"전송 실패");
    EXPECT_EQ(Page::invitationStatusColor(invitation, now), CustomerPalette::error());
    // Same dates, only the delivery changes, and now the expiry shows.
    invitation.deliveryState = CustomerInvitationDelivery::sent;
    EXPECT_EQ(Page::invitationStatus(invitation, now), u"만료됨");
    EXPECT_EQ(Page::invitationStatusColor(invitation, now), CustomerPalette::dim());
    // Remaining time is rounded up to days: 30 hours is 1.25 days and reads as 2 days left.
    invitation.expiresAt = now + std::chrono::hours(30);
    EXPECT_EQ(Page::invitationStatus(invitation, now), u"2일 남음");
    EXPECT_EQ(Page::invitationStatusColor(invitation, now), CustomerPalette::info());
    // An empty name has no first letter to show, so the avatar falls back to a question mark.
    EXPECT_EQ(Page::avatarOf(QString()), u"?");
}

} // namespace
} // namespace varnel::customer_app::testing
