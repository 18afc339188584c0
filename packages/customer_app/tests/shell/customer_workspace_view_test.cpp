/*
 * Draws the real workspace QML over the controller and the shell in a window of a chosen width and
 * checks what can be seen and pressed. A test signs in or starts the tour, may move the
 * controller, and then calls show(), which builds the scene, the shell and the QML item in that
 * order because each needs the one before. Items are found by object name and pressed by invoking
 * their "pressed" signal; keys go through the scene. After an action frames() has to run before
 * the result is read, since popovers and dialogs need several frames. The screenshots are written
 * for people to look at and are compared with nothing.
 */
#include "customer_app/shell/customer_workspace_shell.h"

#include "base/testing/run_task.h"
#include "customer_app/shell/customer_phone_dialog.h"
#include "customer_app/tests/controller/customer_controller_test_support.h"
#include "customer_app/tests/support/customer_test_apps.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <QQmlComponent>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using customer_app::testing::customerTestApp;
using vexa_kit::KitScene;

// The workspace view over the real controller and shell, in a window of a given width.
class CustomerWorkspaceViewTest : public CustomerControllerFixture {
protected:
    // Runs against the order of building: the item's bindings use the shell, the shell uses the
    // scene's frame scheduler, and both use the controller, which belongs to the base fixture.
    void TearDown() override
    {
        delete workspace.data();
        shell.reset();
        scene.reset();
        CustomerControllerFixture::TearDown();
    }

    // Signs in but builds no shell, so a test can still move the controller before show() draws
    // the first page.
    void signInWith(Json account)
    {
        if (!account.contains("email"))
            account["email"] = "shop@example.test";
        // Only missing names are filled in. A blank name that a test passes stays as it is, which
        // the account menu test needs to reach the fallback to the display name.
        account["businessName"] = account.value("businessName", "예시 상점");
        account["displayName"] = account.value("displayName", "고객");
        user = fake->putAccount(account);
        signInAs(user);
    }

    // The view at `width` × 720.
    bool show(int width, std::function<void(CustomerWorkspaceShellParameters&)> adjust = {})
    {
        // The view of an earlier row has no QObject parent, so it would outlive its scene with its
        // animations still running.
        delete workspace.data();
        // The scene holds just an empty host that fills the window. The height is the same for all
        // tests, so the width alone decides which parts fit.
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"host\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")},
                                           QSize(width, 720), QStringLiteral("VarnelTheme.dark"));
        // The ASSERT macros work only in functions that return void, so the failure is added by
        // hand and false is returned. Callers wrap show() in ASSERT_TRUE to stop there.
        if (!scene->ok()) {
            ADD_FAILURE() << scene->errors();
            return false;
        }
        CustomerWorkspaceShellParameters parameters;
        parameters.service = service.get();
        parameters.controller = controller.get();
        parameters.timers = &time;
        // The scene's own scheduler, so that the frames stepped in frames() also release the work
        // that the shell has waiting for a frame.
        parameters.frameScheduler = &scene->scheduler();
        // Set before `adjust` runs, so a test could replace it. The counter tells how often the
        // update check was asked for.
        parameters.showUpdates = [this](QQuickItem*) { ++updates; };
        if (adjust)
            adjust(parameters);
        shell = std::make_unique<CustomerWorkspaceShell>(std::move(parameters));
        QQuickItem* host = scene->item(QStringLiteral("host"));
        QQmlComponent component(&scene->engine(), QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerWorkspace.qml")));
        // Handing both objects over at creation means that the bindings find them on their first
        // evaluation. Setting them afterwards would let the bindings run once with nothing there.
        QObject* made = component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller.get())},
                                                               {QStringLiteral("shell"), QVariant::fromValue<QObject*>(shell.get())}},
                                                              qmlContext(host));
        workspace = qobject_cast<QQuickItem*>(made);
        // Null means either that creation failed or that the root is no QQuickItem. The delete
        // serves the second case and does nothing in the first.
        if (!workspace) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete made;
            return false;
        }
        // This sets the visual parent only and gives no ownership, which is why the item is
        // deleted by hand. The size is copied once and does not follow the host later.
        workspace->setParentItem(host);
        workspace->setSize(host->size());
        // Answers from the server come first and may change what is drawn; the frames after them
        // let that drawing settle.
        settle();
        frames();
        return true;
    }

    // Lets bindings, the popover and dialog routes settle over a few frames.
    void frames(int count = 6)
    {
        // Six steps of 50 ms by default, so one call moves the scene on by 300 ms of its own time.
        for (int i = 0; i < count; ++i)
            scene->step(50ms);
        scene->grab();
    }

    // Null if the scene has no such item, so a test asserts or uses shown() first where the item
    // may be absent.
    QQuickItem* item(const char* key) const { return scene->item(QString::fromLatin1(key)); }

    // isVisible() takes the parents into account, and a width of zero counts as hidden. Opacity is
    // ignored, so a dimmed item is still shown. A missing item gives false as well, so a mistyped
    // key would pass an EXPECT_FALSE.
    bool shown(const char* key) const
    {
        QQuickItem* found = item(key);
        return found && found->isVisible() && found->width() > 0;
    }

    // The items keyed `key` in the view tree below `under`.
    static int count(QQuickItem* under, const QString& key)
    {
        // Counts the item itself and then goes through its visual children, so copies under
        // different parents are all found. item() returns a single one and could not reveal a
        // duplicate.
        int found = under->objectName() == key ? 1 : 0;
        for (QQuickItem* child : under->childItems())
            found += count(child, key);
        return found;
    }

    // A missing item and an empty text both give an empty string, so comparing with a non-empty
    // text also proves that the item exists.
    QString text(const char* key) const
    {
        QQuickItem* found = item(key);
        return found ? found->property("text").toString() : QString();
    }

    // Lets the views' own colour changes, which run on Qt's animation clock, finish first.
    void saveShot(const QString& name)
    {
        // The condition never holds, so this waits the full 400 ms of real time while events keep
        // running. Stepping the scene would not move Qt's own animation clock.
        varnel::testing::pumpUntil([] { return false; }, 400ms);
        QDir().mkpath(QStringLiteral("screenshots"));
        // The path is relative to the working directory, and a picture of the same name is
        // overwritten. A failed save goes unreported.
        scene->grab().save(QStringLiteral("screenshots/%1.png").arg(name));
    }

    // Until the account popover has reported itself closed; its panel leaves over its dismiss time.
    bool menuClosed()
    {
        // Two clocks are involved: the step moves the scene's animations on, and the pump gives
        // the popover's report real time to arrive. Twenty rounds of at most 100 ms limit the
        // pumping to about two seconds, and the loop ends as soon as the menu is closed.
        for (int i = 0; i < 20 && shell->accountMenu()->isOpen(); ++i) {
            frames(1);
            varnel::testing::pumpUntil([this] { return !shell->accountMenu()->isOpen(); }, 100ms);
        }
        return !shell->accountMenu()->isOpen();
    }

    QString user;
    int updates = 0;
    std::unique_ptr<KitScene> scene;
    std::unique_ptr<CustomerWorkspaceShell> shell;
    // Turns null when the item is destroyed, so show() and TearDown() can both delete through it
    // without deleting twice.
    QPointer<QQuickItem> workspace;
};

TEST_F(CustomerWorkspaceViewTest, TheTopBarShowsWhatFitsItsWidth)
{
    // In the narrow window the strip stands in for the sidebar, and the toggle, the breadcrumb and
    // the search are dropped. `buttonLimit` is the most that the workspace button may take, not
    // its exact width.
    struct Case {
        int width;
        bool toggle, breadcrumb, search, strip, sidebar;
        qreal buttonLimit;
    } cases[] = {
        {650, false, false, false, true, false, 180},
        {1100, true, true, true, false, true, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        startOver();
        signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
        ASSERT_TRUE(show(c.width));
        EXPECT_TRUE(shown("customer.topbar"));
        EXPECT_EQ(item("customer.topbar")->height(), 48);
        EXPECT_TRUE(shown("customer.workspace-button"));
        EXPECT_LE(item("customer.workspace-button")->width(), c.buttonLimit);
        EXPECT_EQ(text("customer.workspace-button.name"), QStringLiteral("예시 상점"));
        EXPECT_TRUE(shown("customer.account"));
        EXPECT_EQ(text("customer.account.letter"), QStringLiteral("예"));
        // The brand mark keeps its own box inside the avatar.
        EXPECT_DOUBLE_EQ(item("customer.icon.brand")->width(), 14.004);
        EXPECT_DOUBLE_EQ(item("customer.icon.brand")->height(), 8.389);
        EXPECT_EQ(shown("customer.sidebar.toggle"), c.toggle);
        EXPECT_EQ(shown("customer.breadcrumb"), c.breadcrumb);
        EXPECT_EQ(shown("customer.search"), c.search);
        EXPECT_EQ(shown("customer.strip"), c.strip);
        EXPECT_EQ(shown("customer.sidebar.render"), c.sidebar);
        EXPECT_TRUE(shown("customer.page.apps"));
        // These items are read without a null check, so the block runs only for the width at which
        // the search is drawn.
        if (c.search) {
            EXPECT_EQ(item("customer.search")->width(), 380);
            EXPECT_EQ(item("customer.search")->height(), 32);
            EXPECT_EQ(text("customer.search.placeholder"), QStringLiteral("앱 검색 · 메뉴 이동"));
            EXPECT_EQ(text("customer.search.shortcut"), QStringLiteral("Ctrl+K"));
            // Equal gaps on both sides mean that the search stands in the middle between them; one
            // pixel is allowed for rounding.
            EXPECT_NEAR(item("customer.topbar.gap.start")->width(), item("customer.topbar.gap.end")->width(), 1);
            EXPECT_EQ(text("customer.breadcrumb.text"), QStringLiteral("홈"));
        }
        saveShot(QStringLiteral("customer-shell-%1").arg(c.width));
    }
}

TEST_F(CustomerWorkspaceViewTest, AnAdministratorsBadgeShowsFrom600)
{
    // 590 and 650 lie on either side of the limit of 600. The account button has to stay at every
    // width, also where the badge gives way.
    for (const auto& [width, badge] : {std::pair{590, false}, std::pair{650, true}, std::pair{1100, true}}) {
        SCOPED_TRACE(width);
        startOver();
        // The base fixture's own account is the administrator; accounts made by signInWith() are
        // seeded without any such role.
        signInAs(userId);
        ASSERT_TRUE(show(width));
        EXPECT_EQ(shown("customer.role"), badge);
        EXPECT_TRUE(shown("customer.account"));
    }
}

TEST_F(CustomerWorkspaceViewTest, TheFullStackPageHoldsTheRemoteAreaWithTheShellsInputs)
{
    signInWith(Json::object());
    // Chosen before show(), so the page is already the full-stack one when the view is first
    // built.
    controller->navigate(CustomerPage::fullstack);
    ASSERT_TRUE(show(1100));
    auto* area = qobject_cast<CustomerRemoteWorkspace*>(item("customer.remote.workspace"));
    ASSERT_NE(area, nullptr);
    // The same object, not just an equal one: a second controller would hold a list of its own,
    // apart from what the shell loads.
    EXPECT_EQ(area->controller(), shell->remote());
    EXPECT_TRUE(area->remoteAllowed());
    EXPECT_TRUE(area->compact());
    EXPECT_EQ(text("customer.breadcrumb.text"), QStringLiteral("내 앱 / 풀스택 앱"));
    EXPECT_TRUE(item("customer.nav.apps")->property("selected").toBool());
}

TEST_F(CustomerWorkspaceViewTest, TheEditorDrawsNoBreadcrumbSidebarOrStrip)
{
    // Both widths are needed. On other pages 650 shows the strip and 1100 the sidebar and the
    // breadcrumb, so one width alone would leave a part unchecked.
    for (int width : {650, 1100}) {
        SCOPED_TRACE(width);
        startOver();
        signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집", {"기본 앱", "첫 수정"})})}});
        controller->openProject(QStringLiteral("app-1"));
        ASSERT_TRUE(show(width));
        EXPECT_TRUE(shown("customer.page.editor"));
        EXPECT_FALSE(shown("customer.breadcrumb"));
        EXPECT_FALSE(shown("customer.sidebar.render"));
        EXPECT_FALSE(shown("customer.strip"));
    }
}

TEST_F(CustomerWorkspaceViewTest, TheUntouchedBaseAppOpensInTheBaseEditorAndAChangedOneDoesNot)
{
    // app-1 is seeded without further versions and counts as the untouched base app; the second
    // version of app-2 makes it a changed one.
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집"), customerTestApp("app-2", "빵집", {"기본 앱", "첫 수정"})})}});
    controller->openProject(QStringLiteral("app-1"));
    ASSERT_TRUE(show(1280));
    EXPECT_TRUE(shown("customer.page.baseEditor"));
    EXPECT_TRUE(shown("customer.base.editor"));
    EXPECT_EQ(text("editor.app-name"), u"꽃집") << "the editor's sidebar names the app";
    controller->openProject(QStringLiteral("app-2"));
    settle();
    frames();
    // Checks the item and not its visibility: the base editor has to leave the scene, not just be
    // hidden behind the ordinary editor.
    EXPECT_FALSE(item("customer.base.editor"));
    EXPECT_TRUE(shown("customer.page.editor"));
}

TEST_F(CustomerWorkspaceViewTest, ACollapsedSidebarShowsIconsAndAShortRuleForTheAccountHeading)
{
    signInWith(Json::object());
    ASSERT_TRUE(show(1100));
    EXPECT_EQ(item("customer.sidebar.render")->width(), 232);
    QQuickItem* settings = item("customer.nav.settings");
    ASSERT_NE(settings, nullptr);
    // Looked up beside the settings entry, so that it is the heading of that block and not of
    // another one. The title check below confirms it.
    QQuickItem* heading = settings->parentItem()->findChild<QQuickItem*>(QStringLiteral("customer.nav.section"));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->isVisible());
    EXPECT_EQ(heading->property("title").toString(), QStringLiteral("계정"));
    EXPECT_FALSE(heading->property("collapsed").toBool());

    // Invoking the signal by name needs no mouse position, but it also skips the check whether the
    // item could be reached by a click.
    QMetaObject::invokeMethod(item("customer.sidebar.toggle"), "pressed");
    frames();
    EXPECT_EQ(item("customer.sidebar.render")->width(), 64);
    // The same heading object is kept and only switches its form. The sidebar shrinks from 232 to
    // 64, where a title would not fit.
    EXPECT_TRUE(heading->property("collapsed").toBool());
    EXPECT_TRUE(settings->property("collapsed").toBool());
    saveShot(QStringLiteral("customer-shell-collapsed"));
}

TEST_F(CustomerWorkspaceViewTest, TheNavigationSelectsThePageAndMyAppsForTheNewAppRequest)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
    ASSERT_TRUE(show(1100));
    QMetaObject::invokeMethod(item("customer.nav.billing"), "pressed");
    frames();
    EXPECT_EQ(controller->page(), CustomerPage::billing);
    EXPECT_TRUE(shown("customer.billing"));
    EXPECT_TRUE(item("customer.nav.billing")->property("selected").toBool());

    shell->requestNewApp();
    frames();
    EXPECT_TRUE(shown("customer.page.start"));
    // The start page belongs to home, yet the apps entry is selected while the request lasts, and
    // the home entry must not be selected beside it.
    EXPECT_TRUE(item("customer.nav.apps")->property("selected").toBool());
    EXPECT_FALSE(item("customer.nav.home")->property("selected").toBool());
    EXPECT_EQ(text("customer.breadcrumb.text"), QStringLiteral("새 앱"));
    QMetaObject::invokeMethod(item("customer.nav.home"), "pressed");
    frames();
    // Home draws its app list under this key too, so the key alone does not tell home from the
    // apps page. The selected entry on the next line does.
    EXPECT_TRUE(shown("customer.page.apps"));
    EXPECT_TRUE(item("customer.nav.home")->property("selected").toBool());
}

TEST_F(CustomerWorkspaceViewTest, TheAccountMenuListsItsEntriesAndEmptiesOnSignOut)
{
    // The entries are compared in order. The inbox adds one entry between help and the update
    // check and moves nothing else.
    struct Case {
        const char* name;
        bool inbox;
        QStringList entries;
    } cases[] = {
        {"without the inbox", false,
         {QStringLiteral("계정 설정"), QStringLiteral("요금제 · 결제"), QStringLiteral("도움말"), QStringLiteral("업데이트 확인"),
          QStringLiteral("로그아웃")}},
        {"with the inbox", true,
         {QStringLiteral("계정 설정"), QStringLiteral("요금제 · 결제"), QStringLiteral("도움말"), QStringLiteral("받은 초대"),
          QStringLiteral("업데이트 확인"), QStringLiteral("로그아웃")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // A business name of one space counts as blank, so the menu's header has to fall back to
        // the display name, which signInWith() fills in.
        signInWith(Json{{"businessName", " "}});
        ASSERT_TRUE(show(1100, [&c](CustomerWorkspaceShellParameters& p) {
            if (c.inbox)
                p.showInvitations = [](QQuickItem*, const CustomerInvitationsRequest&) {};
        }));
        shell->accountMenu()->show();
        frames();
        QQuickItem* menu = item("customer.account-menu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->width(), 282);
        EXPECT_EQ(item("customer.account-menu.header")->property("name").toString(), QStringLiteral("고객"));
        QStringList entries;
        // Takes the labels in the order of the menu's children. Hidden children are skipped, so an
        // entry that exists but is not offered does not count.
        for (QQuickItem* child : menu->childItems())
            if (child->isVisible() && child->objectName() != u"customer.account-menu.header")
                entries << child->property("label").toString();
        EXPECT_EQ(entries, c.entries);
        if (c.inbox)
            saveShot(QStringLiteral("customer-shell-account-menu"));

        // An entry closes the menu before it acts.
        QMetaObject::invokeMethod(item("customer.account-menu.updates"), "pressed");
        EXPECT_TRUE(menuClosed());
        EXPECT_EQ(updates, 1);
        // The counter belongs to the fixture and not to the shell, so it has to be cleared before
        // the next row expects exactly one.
        updates = 0;
    }

    // Opens the menu again and signs out through the controller, so the account goes away while
    // its menu is still on screen.
    shell->accountMenu()->show();
    frames();
    ASSERT_TRUE(varnel::testing::runTask(controller->signOut()));
    settle();
    frames();
    QQuickItem* menu = item("customer.account-menu");
    // The menu may be gone, hidden or of zero width. Each of these counts as empty, so the check
    // does not depend on how the popover leaves.
    EXPECT_TRUE(!menu || !menu->isVisible() || menu->width() == 0) << "the open menu shrinks to nothing";
}

TEST_F(CustomerWorkspaceViewTest, SignOutFromTheMenuAsksFirstAndThenShowsTheSignInScreen)
{
    signInWith(Json::object());
    ASSERT_TRUE(show(1100));
    shell->accountMenu()->show();
    frames();
    QMetaObject::invokeMethod(item("customer.account-menu.signOut"), "pressed");
    EXPECT_TRUE(menuClosed());
    frames();
    ASSERT_TRUE(shown("customer.account.dialog"));
    EXPECT_EQ(controller->loginState(), CustomerLoginState::signedIn) << "nothing before the confirmation";
    // This is the button in the dialog; the menu entry has a similar name with "account-menu" in
    // it. Only this second press signs out.
    QMetaObject::invokeMethod(item("customer.account.signOut"), "pressed");
    settle();
    frames();
    EXPECT_NE(controller->loginState(), CustomerLoginState::signedIn);
    EXPECT_TRUE(shown("customer.workspace.signIn"));
    EXPECT_FALSE(shown("customer.topbar"));
}

TEST_F(CustomerWorkspaceViewTest, TheSearchMatchesLabelsChoosesWithEnterAndClosesWithEscape)
{
    // The names are picked for the queries below: one contains "앱", one contains "APP" in
    // capitals, and one contains neither.
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집"), customerTestApp("app-2", "빵집 앱"),
                                              customerTestApp("app-3", "APP 하나")})}});
    ASSERT_TRUE(show(1100));
    // Reads the groups that are left after filtering from the palette's logic object, one string
    // per group, such as "내 앱: 빵집 앱". Groups and their order are therefore compared along with the
    // labels.
    const auto visibleLabels = [this] {
        QStringList labels;
        QObject* logic = item("customer.command-search.palette")->findChild<QObject*>(QStringLiteral("varnel.vexa_kit.command.logic"));
        for (const QVariant& group : logic->property("visibleGroups").toList()) {
            const QVariantMap map = group.toMap();
            QStringList items;
            for (const QVariant& entry : map.value(QStringLiteral("items")).toList())
                items << entry.toMap().value(QStringLiteral("label")).toString();
            labels << map.value(QStringLiteral("title")).toString() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
        }
        return labels;
    };

    scene->key(Qt::Key_K, {}, Qt::ControlModifier);
    frames();
    ASSERT_TRUE(shown("customer.command-search"));
    // A held key repeats; the search stays one.
    shell->search();
    frames();
    // Counts from the window's content item and not from the workspace, so a second search is
    // found wherever in the window it was placed.
    EXPECT_EQ(count(scene->window().contentItem(), QStringLiteral("customer.command-search")), 1);
    // The blanks around the query are ignored: "빵집 앱" ends in "앱" with nothing after it and still
    // matches. Group titles do not count, otherwise "내 앱" would keep all three apps.
    scene->type(QStringLiteral(" 앱 "));
    frames();
    EXPECT_EQ(visibleLabels(), (QStringList{QStringLiteral("내 앱: 빵집 앱"), QStringLiteral("메뉴: 내 앱")}));
    saveShot(QStringLiteral("customer-shell-search"));
    scene->key(Qt::Key_Escape);
    frames();
    EXPECT_FALSE(shown("customer.command-search"));
    EXPECT_EQ(controller->page(), CustomerPage::home);

    shell->search();
    frames();
    ASSERT_TRUE(shown("customer.command-search"));
    // Only labels are searched. Values such as "project:app-1" and "apps" contain "app" too, but
    // just "APP 하나" remains.
    scene->type(QStringLiteral("app"));
    frames();
    EXPECT_EQ(visibleLabels(), (QStringList{QStringLiteral("내 앱: APP 하나")})) << "case does not matter";
    scene->key(Qt::Key_Return);
    frames();
    EXPECT_FALSE(shown("customer.command-search"));
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_EQ(controller->selectedProjectId(), QStringLiteral("app-3"));

    // Leaves the editor first and then runs the search for a menu entry, so Enter is tested on a
    // page as well as on an app.
    controller->navigate(CustomerPage::apps);
    shell->search();
    frames();
    scene->type(QStringLiteral("설정"));
    frames();
    scene->key(Qt::Key_Return);
    frames();
    EXPECT_EQ(controller->page(), CustomerPage::settings);
    EXPECT_TRUE(shown("customer.settings"));
}

TEST_F(CustomerWorkspaceViewTest, WithoutAppsTheSearchStartsWithTheMenu)
{
    signInWith(Json::object());
    ASSERT_TRUE(show(1100));
    shell->search();
    frames();
    QObject* logic = item("customer.command-search.palette")->findChild<QObject*>(QStringLiteral("varnel.vexa_kit.command.logic"));
    const QVariantList groups = logic->property("visibleGroups").toList();
    ASSERT_FALSE(groups.isEmpty());
    // The group for the apps is still in the list that customerCommandGroups() returns, but the
    // palette leaves out a group without entries. Enter and the arrow keys therefore start in the
    // menu.
    EXPECT_EQ(groups.front().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("메뉴"));
}

TEST_F(CustomerWorkspaceViewTest, CtrlKDuringTheTourShowsTheSignInScreen)
{
    restore();
    varnel::testing::runTask(controller->browse());
    // The tour is already running when the view is built, so these checks cover the first drawing
    // and not a switch into the tour.
    ASSERT_TRUE(show(1100));
    EXPECT_TRUE(shown("customer.page.browse"));
    EXPECT_TRUE(shown("customer.browse.badge"));
    EXPECT_TRUE(shown("customer.browse.avatar"));
    EXPECT_FALSE(shown("customer.account"));
    EXPECT_FALSE(item("customer.workspace-button")->isEnabled());
    EXPECT_EQ(text("customer.search.placeholder"), QStringLiteral("앱, 세션, 파일 검색 · 명령 실행"));
    // The sidebar stays in view during the tour but is dimmed and disabled. shown() ignores
    // opacity, so the dimming has to be checked on its own.
    EXPECT_EQ(item("customer.sidebar.render")->opacity(), 0.35);
    EXPECT_FALSE(item("customer.sidebar.render")->isEnabled());
    saveShot(QStringLiteral("customer-shell-tour"));
    scene->key(Qt::Key_K, {}, Qt::ControlModifier);
    settle();
    frames();
    EXPECT_FALSE(controller->browsing());
    EXPECT_TRUE(shown("customer.workspace.signIn"));
}

TEST_F(CustomerWorkspaceViewTest, TheTourShowsTheExampleEditorWhoseExamplesNameTheBreadcrumbAndWhoseSignUpEndsIt)
{
    restore();
    varnel::testing::runTask(controller->browse());
    ASSERT_TRUE(show(1100));
    ASSERT_TRUE(shown("browse.stage"));
    // Kept for the comparison below. Choosing an example reports its name to the shell, and if
    // that report rebuilt the page, the chosen example would be lost with it.
    QQuickItem* page = item("customer.page.browse");
    EXPECT_EQ(shell->breadcrumb(), QStringLiteral("둘러보기 / 예시 · 피부과 예약"));
    QMetaObject::invokeMethod(item("browse.example.2"), "pressed");
    frames();
    EXPECT_EQ(shell->breadcrumb(), QStringLiteral("둘러보기 / 예시 · 매장 예약 · 쿠폰"));
    EXPECT_EQ(item("customer.page.browse"), page) << "the report keeps the page and its example";
    EXPECT_EQ(text("browse.appbar.label"), QStringLiteral("매장 예약 · 쿠폰"));
    QMetaObject::invokeMethod(item("browse.example.0"), "pressed");
    frames();
    EXPECT_EQ(shell->breadcrumb(), QStringLiteral("둘러보기 / 예시 · 피부과 예약"));
    // Moves away from the first example, whose name is the one shown at the start. Otherwise the
    // return to the default at the end would prove nothing.
    QMetaObject::invokeMethod(item("browse.example.1"), "pressed");
    frames();

    QMetaObject::invokeMethod(item("browse.appbar.signup"), "pressed");
    settle();
    frames();
    EXPECT_FALSE(controller->browsing());
    EXPECT_TRUE(shown("customer.workspace.signIn"));
    EXPECT_EQ(shell->browseSample(), CustomerWorkspaceShell::defaultBrowseSample);
}

TEST_F(CustomerWorkspaceViewTest, HelpLeadsToTheFeedbackPageAndThePhoneDialogToTheSharePage)
{
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집")})}});
    ASSERT_TRUE(show(1100));
    shell->accountMenu()->show();
    frames();
    QMetaObject::invokeMethod(item("customer.account-menu.help"), "pressed");
    frames();
    ASSERT_TRUE(shown("customer.help"));
    EXPECT_EQ(text("customer.help.title"), QStringLiteral("Varnel 도움말"));
    // Three parts after splitting at line breaks, so the help text has exactly two breaks in it.
    EXPECT_EQ(text("customer.help.text").split(QLatin1Char('\n')).size(), 3);
    saveShot(QStringLiteral("customer-shell-help"));
    QMetaObject::invokeMethod(item("customer.help.feedback"), "pressed");
    frames();
    EXPECT_FALSE(shown("customer.help"));
    EXPECT_EQ(controller->page(), CustomerPage::feedback);
    EXPECT_EQ(text("customer.breadcrumb.text"), QStringLiteral("버그 · 개선 제안"));

    // Opened directly and not through the shell. The dialog gets the controller itself, which is
    // how its share button can change the page.
    showCustomerPhoneDialog(workspace, controller.get());
    frames();
    ASSERT_TRUE(shown("customer.phone"));
    EXPECT_EQ(text("customer.phone.title"), QStringLiteral("휴대폰으로 열기"));
    saveShot(QStringLiteral("customer-shell-phone"));
    QMetaObject::invokeMethod(item("customer.phone.share"), "pressed");
    frames();
    EXPECT_FALSE(shown("customer.phone"));
    EXPECT_EQ(controller->page(), CustomerPage::share);
}

TEST_F(CustomerWorkspaceViewTest, ABuildOfAnAppShowsItsBannerWithTheWayToItsProgress)
{
    // Set before the account with its build is put on the server, and high enough that the build
    // is still running when the banner is looked for.
    fake->setBuildSteps(1000);
    const Json build{{"id", "job-1"}, {"kind", "edit"}, {"projectId", "app-1"}, {"conversationId", nullptr},
                     {"plan", Json{{"id", "plan-1"}, {"name", "앱"}, {"screens", Json::array()}, {"features", Json::array({"메뉴 바꾸기"})}}}};
    signInWith(Json{{"projects", Json::array({customerTestApp("app-1", "꽃집", {"기본 앱", "첫 수정"})})}, {"activeBuild", build}});
    // The banner is not drawn on the editor, so the view has to open on another page.
    controller->navigate(CustomerPage::apps);
    ASSERT_TRUE(show(1100));
    ASSERT_TRUE(shown("customer.build-banner"));
    ASSERT_TRUE(shown("customer.build-banner.progress"));
    saveShot(QStringLiteral("customer-shell-banner"));
    QMetaObject::invokeMethod(item("customer.build-banner.progress"), "pressed");
    frames();
    // The button leads to the editor, and arriving there is also what takes the banner away,
    // although the build is still running.
    EXPECT_EQ(controller->page(), CustomerPage::editor);
    EXPECT_FALSE(shown("customer.build-banner"));
}

} // namespace
} // namespace varnel::customer_app::testing
