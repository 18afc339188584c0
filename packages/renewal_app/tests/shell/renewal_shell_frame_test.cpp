/*
 * Drives the whole shell frame in a scene: title bar, sidebar, pages, task panel, command dialog
 * and account menu, as the width, the parameters and the route change. SetUp prepares one set of
 * parameters whose page builders return empty named items. A test adjusts that set, hands it over
 * with setParameters, navigates through the shell and finds items by object name. Many changes
 * finish only after some frames, a closing animation or a deferred deletion, so the tests go
 * through grab, settle or stepUntil before they check the result.
 */
#include "renewal_app/shell/renewal_shell.h"

#include "renewal_app/task/renewal_task_scope.h"
#include "renewal_app/tests/sessions/renewal_session_fixture.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/text_field/text_editing_controller.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using vexa_kit::KitScene;

// Sets only the path and the name; the entry's other fields keep their defaults.
projects_app::ProjectEntry registered(QString path, QString name)
{
    projects_app::ProjectEntry entry;
    entry.path = std::move(path);
    entry.name = std::move(name);
    return entry;
}

// Walks up through the parents, so an item inside a hidden one does not count as shown. A null
// item gives false, which lets a lookup that found nothing be passed straight in. Only visibility
// is examined: an item that is transparent or has no size still counts.
bool shown(QQuickItem* item)
{
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (!at->isVisible())
            return false;
    return item != nullptr;
}

// The frame as the app places it, with pages that are plain items naming what they were built for.
class RenewalShellFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = std::make_unique<KitScene>(QStringLiteral("RenewalShellView { objectName: \"frameRoot\"; width: 1280; height: parent.height }"),
                                           QStringList{QStringLiteral("varnel.renewal_app")}, QSize(1280, 800));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // Icons are registered with the services of this scene's engine, so it has to be done
        // again for each new scene.
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
        shell = scene->find<RenewalShell>(QStringLiteral("varnel.renewal.shell"));
        ASSERT_NE(shell, nullptr);
        workbench.setObjectName(QStringLiteral("workbench"));
        p.workbench = &workbench;
        // Local work is allowed by default here, because without it the title bar, sidebar and
        // content are disabled and clicks would not reach them.
        p.localAllowed = true;
        p.accountName = QStringLiteral("김하늘");
        p.accountEmail = QStringLiteral("sky@example.com");
        p.projects = {registered(QStringLiteral("/w/shop"), QStringLiteral("Shop"))};
        // The page builders count their calls, which is how a test tells a page that was kept from
        // one that was built again.
        p.knowledgePageBuilder = [this](std::optional<QString>, RenewalAction, std::optional<KnowledgeTraceToShow>, QQuickItem* parent) {
            ++knowledgeBuilt;
            return named(QStringLiteral("knowledgePage"), parent);
        };
        p.agentTeamBuilder = [this](RenewalAction, RenewalAction, std::function<void(QString)>,
                                    std::function<void(knowledge_graph::KnowledgeTrace)>, QQuickItem* parent) {
            ++agentTeamBuilt;
            return named(QStringLiteral("agentTeamPage"), parent);
        };
        p.accountPageBuilder = [this](RenewalAction, std::function<void(QString)>, QQuickItem* parent) {
            ++accountBuilt;
            return named(QStringLiteral("accountPage"), parent);
        };
        p.membersPageBuilder = [](QQuickItem* parent) { return named(QStringLiteral("membersPage"), parent); };
    }

    // The constructor makes the parent both the visual parent and the owner, so the item needs no
    // deletion by the test.
    static QQuickItem* named(const QString& name, QQuickItem* parent)
    {
        auto* item = new QQuickItem(parent);
        item->setObjectName(name);
        return item;
    }

    // Changes the width of the frame only, while the window stays 1280 wide. The grab brings the
    // layout up to date before anything is measured.
    void resize(int width)
    {
        scene->item(QStringLiteral("frameRoot"))->setWidth(width);
        scene->grab();
    }

    QQuickItem* item(const char* key) const { return scene->item(QString::fromUtf8(key)); }
    // Sends a press and a release to the window at the centre of the item, so the click passes
    // through normal hit testing and an item lying on top would receive it instead. The assertion
    // leaves only this helper when it fails; the calling test goes on.
    void click(const QByteArray& key)
    {
        QQuickItem* target = item(key.constData());
        ASSERT_TRUE(shown(target)) << key.constData();
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene->window(), &down);
        // The left button is the one that changed, but no button is held any more, as Qt reports
        // the state after the release.
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene->window(), &up);
        settle();
    }
    // Steps the scene until `done` holds, within a bound; whether it came to hold.
    bool stepUntil(const std::function<bool()>& done)
    {
        // At most 200 steps of 16 ms, which is 3.2 seconds of scene time. The condition is tested
        // before each step, so nothing is stepped when it already holds.
        for (int i = 0; i < 200 && !done(); ++i) {
            scene->step(std::chrono::milliseconds(16));
            // Null in tests that install no driver; otherwise Qt's animations move by the same 16
            // ms as the scene.
            if (animations)
                animations->advance(16);
            QCoreApplication::processEvents();
        }
        scene->grab();
        // Asked again after the last grab, so the answer describes the frame as it now stands.
        return done();
    }
    // Lets routes and animations finish; closed dialogs go by deferred deletion.
    void settle()
    {
        // 40 steps of 16 ms give 640 ms of scene time, a fixed wait with no condition. Use
        // stepUntil where the end of a transition has to be certain.
        for (int i = 0; i < 40; ++i)
            scene->step(std::chrono::milliseconds(16));
        // Objects given to deleteLater go only when this event is delivered. Without it a lookup
        // could still find a dialog that has already closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene->grab();
    }
    // A shown text item reading exactly `text`.
    bool itemWithText(const QString& text) const
    {
        // Searches the whole item tree from the window's root with an explicit stack. An item
        // without a text property reads as an empty string, so the text looked for must not be
        // empty.
        QList<QQuickItem*> pending{scene->window().contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* at = pending.takeLast();
            if (at->property("text").toString() == text && shown(at))
                return true;
            pending << at->childItems();
        }
        return false;
    }

    std::unique_ptr<KitScene> scene;
    RenewalShell* shell = nullptr;
    // Held by value and passed to the shell as a pointer. It is declared after scene, so it is
    // destroyed first and detaches itself from the frame while that still exists.
    QQuickItem workbench;
    RenewalShellParameters p;
    int knowledgeBuilt = 0;
    int agentTeamBuilt = 0;
    int accountBuilt = 0;
    // Set by the tests that wait for Qt's own animations.
    vexa_kit::ManualAnimationDriver* animations = nullptr;
};

TEST_F(RenewalShellFrameTest, WithAFolderTheWorkbenchFillsTheBodyWithoutTheSidebar)
{
    p.workspaceRoot = QStringLiteral("/w/shop");
    shell->setParameters(p);
    scene->grab();
    EXPECT_TRUE(shown(&workbench));
    EXPECT_FALSE(shown(item("renewal.sidebar.render")));
    EXPECT_FALSE(shown(item("renewal.breadcrumb")));

    // The folder stays set, so this shows that the sidebar depends on the page being shown and not
    // on whether a folder is open.
    shell->go(QStringLiteral("home"));
    scene->grab();
    EXPECT_FALSE(shown(&workbench));
    EXPECT_TRUE(shown(item("renewal.sidebar.render")));
    EXPECT_TRUE(shown(item("renewal.dashboard")));
    scene->saveScreenshots(QStringLiteral("renewal_shell_dashboard"));
}

TEST_F(RenewalShellFrameTest, TheTaskPanelFloatsBelow1100AndTakesAColumnFrom1100)
{
    shell->setParameters(p);
    // The panel starts closed, so a single toggle opens it.
    shell->toggleTasks();
    QQuickItem* main = item("renewal.main");
    QQuickItem* panel = item("renewal.rightPanel");
    QQuickItem* body = item("renewal.body");
    ASSERT_TRUE(main && panel && body);
    // One pixel on each side of the switch: at 1099 the main area keeps the full width of the body
    // and the panel covers part of it, at 1100 the main area gives up 320 to the panel.
    resize(1099);
    EXPECT_TRUE(shown(panel));
    EXPECT_EQ(panel->width(), 320);
    EXPECT_EQ(main->x() + main->width(), body->width()) << "floats over the body";
    resize(1100);
    EXPECT_EQ(main->x() + main->width(), body->width() - 320) << "its own column";
    EXPECT_EQ(panel->x(), body->width() - 320);
}

TEST_F(RenewalShellFrameTest, TheTitleBarDropsItsTextsBelow750AndNarrowsTheSearch)
{
    shell->setParameters(p);
    struct Case {
        int width;
        bool texts;
        double search;
    };
    // The bar's row is 32 narrower than the window.
    for (const Case& c : {Case{781, false, 180}, Case{782, true, 280}, Case{931, true, 280}, Case{932, true, 380}}) {
        // Less the 32, a width of 781 leaves 749 and hides the texts, while 782 leaves 750 and
        // shows them. In the same way 931 leaves 899 and keeps the search at 280, and 932 leaves
        // 900 and widens it to 380.
        resize(c.width);
        EXPECT_EQ(shown(item("renewal.breadcrumb")), c.texts) << c.width;
        EXPECT_EQ(shown(item("renewal.path.separator")), c.texts) << c.width;
        EXPECT_EQ(shown(item("renewal.account.status")), c.texts) << c.width;
        EXPECT_EQ(item("renewal.command-search.frame")->width(), c.search) << c.width;
    }
}

TEST_F(RenewalShellFrameTest, ShortcutsOpenTheDialogTheAccountPageAndTheMenuOnlyWhileLocalWorkIsAllowed)
{
    p.localAllowed = false;
    shell->setParameters(p);
    // Qt matches shortcuts against the active window, so activation is requested before the first
    // key is sent.
    scene->window().requestActivate();
    scene->grab();
    QTest::keyClick(&scene->window(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(shell->searchOpen());
    EXPECT_FALSE(item("renewal.titlebar.component")->isEnabled());
    EXPECT_FALSE(item("renewal.sidebar.render")->isEnabled());
    EXPECT_FALSE(item("renewal.content")->isEnabled());

    // The same shell takes the changed parameters, so permission can come back without building
    // the frame again.
    p.localAllowed = true;
    shell->setParameters(p);
    EXPECT_TRUE(item("renewal.content")->isEnabled());
    QTest::keyClick(&scene->window(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(shell->searchOpen());
    // Pressed while the search dialog is still open, so the account shortcut has to work from
    // there too.
    QTest::keyClick(&scene->window(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(shell->destinationName(), u"account");
    EXPECT_EQ(accountBuilt, 1);
    QTest::keyClick(&scene->window(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(shell->accountMenu()->isOpen());
    QTest::keyClick(&scene->window(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    shell->menuMembers();
    // The entry acts once the menu reports closed.
    EXPECT_TRUE(stepUntil([&] { return shell->destinationName() == u"members"; }));
}

TEST_F(RenewalShellFrameTest, SidebarHighlightsBadgesAndCollapses)
{
    p.workspaceRoot = QStringLiteral("/w/shop");
    shell->setParameters(p);
    shell->go(QStringLiteral("newApp"));
    scene->grab();
    // Reads the highlighted entries from the sidebar's model rather than from its items, and
    // returns a list so that two highlights at once would be noticed.
    const auto selected = [&] {
        QStringList names;
        for (const QVariant& entry : shell->sidebarEntries())
            if (entry.toMap().value(QStringLiteral("selected")).toBool())
                names << entry.toMap().value(QStringLiteral("value")).toString();
        return names;
    };
    // The page for a new app has no highlight of its own and counts as part of apps.
    EXPECT_EQ(selected(), QStringList{"apps"});
    // With no sessions the board's badge is not created at all, hence a null item and not a hidden
    // one. It appears once the session waiting for review is added below.
    EXPECT_EQ(item("renewal.nav.board.count"), nullptr);
    EXPECT_EQ(shown(item("renewal.nav.back")), true);

    p.sessions = {RenewalSession{.id = QStringLiteral("s"), .title = QStringLiteral("로그인"), .status = QStringLiteral("검토 대기")}};
    shell->setParameters(p);
    shell->accountSettings();
    scene->grab();
    EXPECT_TRUE(selected().isEmpty()) << "only the settings entry";
    EXPECT_TRUE(shown(item("renewal.nav.board.count")));

    shell->toggleSidebar();
    scene->grab();
    // Collapsed, the sidebar is 64 wide instead of 232, and the back entry and the project part
    // are hidden.
    EXPECT_EQ(item("renewal.sidebar.render")->width(), 64);
    EXPECT_FALSE(shown(item("renewal.nav.back")));
    EXPECT_FALSE(shown(item("renewal.sidebar.project")));
}

TEST_F(RenewalShellFrameTest, PagesOfTheAppStateAreBuiltOnceAndKeptWhereThePartSaysSo)
{
    shell->setParameters(p);
    shell->go(QStringLiteral("knowledge"));
    shell->go(QStringLiteral("apps"));
    shell->go(QStringLiteral("knowledge"));
    // The visit to apps in between did not discard the page, so the second visit shows the one
    // already built.
    EXPECT_EQ(knowledgeBuilt, 1);

    shell->go(QStringLiteral("agentTeam"));
    ASSERT_NE(shell->agentTeamItem(), nullptr);
    // A request for the knowledge page from inside the agent-team page is taken by the frame.
    EXPECT_TRUE(sendRenewalNavigationRequest(shell->agentTeamItem(), {RenewalDestination::knowledge}));
    scene->grab();
    EXPECT_EQ(shell->destinationName(), u"knowledge");
    EXPECT_TRUE(shown(shell->knowledgeItem()));
    EXPECT_FALSE(shown(shell->agentTeamItem()));
    EXPECT_EQ(agentTeamBuilt, 1);

    // The second call comes while the account page is already the current one and still builds a
    // new page, which brings the count to 2.
    shell->accountSettings();
    shell->accountSettings();
    EXPECT_EQ(accountBuilt, 2) << "each visit builds the account page afresh";
}

TEST_F(RenewalShellFrameTest, TheAppsSearchSitsInTheHeaderFrom1000)
{
    shell->setParameters(p);
    shell->go(QStringLiteral("apps"));
    // The page is the body minus the 232 sidebar.
    resize(999 + 232);
    QQuickItem* search = item("renewal.apps.search");
    ASSERT_NE(search, nullptr);
    EXPECT_GT(search->width(), 280) << "full width under the header";
    resize(1000 + 232);
    // Looked up again, since the wide layout may show a different item from the one the pointer
    // above refers to.
    search = item("renewal.apps.search");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->width(), 280);
    scene->saveScreenshots(QStringLiteral("renewal_shell_apps"));

    // Without projects there is nothing to search: the field gives way to the empty state, and the
    // count in the header reads 0.
    p.projects.clear();
    shell->setParameters(p);
    scene->grab();
    EXPECT_FALSE(shown(item("renewal.apps.search")));
    EXPECT_TRUE(itemWithText(u"로컬 워크스페이스 · 0개"_qs));
    EXPECT_TRUE(shown(item("renewal.apps.empty")));
}

TEST_F(RenewalShellFrameTest, TheAppsPageShowsTheChosenProjectsDetailWithOnlyItsOwnSessions)
{
    p.projects << registered(QStringLiteral("/w/blog"), QStringLiteral("Blog"));
    // The first path ends in a separator and the registered one does not, so the detail must
    // compare the two as the same folder.
    p.sessions = {RenewalSession{.id = QStringLiteral("a"), .projectPath = QStringLiteral("/w/shop/"), .title = QStringLiteral("결제")},
                  RenewalSession{.id = QStringLiteral("b"), .projectPath = QStringLiteral("/w/blog"), .title = QStringLiteral("글쓰기")}};
    QStringList previews;
    p.screenPreviewBuilder = [&previews](const projects_app::ProjectEntry& project, QQuickItem* parent) {
        previews << project.path;
        return named(QStringLiteral("preview"), parent);
    };
    QStringList opened;
    p.onProjectPicked = [&opened](QString path) { opened << path; };
    shell->setParameters(p);
    shell->go(QStringLiteral("apps"));
    shell->showDetail(QStringLiteral("/w/shop"));
    scene->grab();
    ASSERT_TRUE(shown(item("renewal.project.detail")));
    EXPECT_FALSE(shown(item("renewal.apps.addFolder"))) << "the detail replaces the list";
    EXPECT_EQ(item("renewal.project.detail.name")->property("text").toString(), u"Shop");
    EXPECT_TRUE(shown(item("renewal.project.session.a"))) << "a trailing separator is the same project";
    EXPECT_EQ(item("renewal.project.session.b"), nullptr);
    // Exactly one entry, so the preview was built once and only for the chosen project.
    EXPECT_EQ(previews, QStringList{"/w/shop"});
    EXPECT_TRUE(shown(item("preview")));
    scene->saveScreenshots(QStringLiteral("renewal_shell_project_detail"));

    // Opening from the detail reports the project's path to the owner and also moves the shell to
    // the workbench.
    click("renewal.project.detail.open");
    EXPECT_EQ(opened, QStringList{"/w/shop"});
    EXPECT_EQ(shell->destinationName(), u"workbench");

    // A second project is shown after the first to prove that neither the name nor the sessions of
    // the earlier detail remain.
    shell->go(QStringLiteral("apps"));
    shell->showDetail(QStringLiteral("/w/blog"));
    scene->grab();
    EXPECT_EQ(item("renewal.project.detail.name")->property("text").toString(), u"Blog");
    EXPECT_TRUE(shown(item("renewal.project.session.b")));
    EXPECT_EQ(item("renewal.project.session.a"), nullptr);

    click("renewal.project.back");
    EXPECT_EQ(shell->destinationName(), u"apps");
    // Going back drops the detail's model, and with it gone the same destination shows the list
    // again.
    EXPECT_EQ(shell->projectDetail(), nullptr);
    EXPECT_TRUE(shown(item("renewal.apps.addFolder")));
}

TEST_F(RenewalShellFrameTest, RenamingFromTheTableOrTheDetailSavesThroughTheRegistryAndClosesTheDialog)
{
    QStringList renamed;
    // The path and name are taken by value, so the coroutine holds its own copies. It awaits
    // nothing and finishes in one run.
    p.renameProject = [&renamed](QString path, QString name) -> QCoro::Task<void> {
        renamed << path + QLatin1Char('=') + name;
        co_return;
    };
    shell->setParameters(p);
    shell->go(QStringLiteral("apps"));
    scene->grab();
    // Shared by both ways into the dialog. The callback only records the rename and p.projects
    // stays as it was, so the field starts with "Shop" in the second round too, even after "Shop
    // 2" was saved.
    const auto renameTo = [&](const QString& name) {
        ASSERT_TRUE(shown(item("renewal.project.rename.dialog")));
        auto* field = qvariant_cast<vexa_kit::TextEditingController*>(item("renewal.project.rename.name")->property("controller"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), u"Shop") << "starts with the entry's name";
        field->setText(name);
        click("renewal.project.rename.save");
        // The dialog must be gone from the tree, not merely hidden; the click has already settled
        // the scene and flushed deferred deletions.
        EXPECT_EQ(item("renewal.project.rename.dialog"), nullptr);
    };

    // The table's row menu asks its model, which hands the entry to the window.
    shell->projectsTable()->rename(QStringLiteral("/w/shop"));
    settle();
    renameTo(QStringLiteral("Shop 2"));
    EXPECT_EQ(renamed, QStringList{"/w/shop=Shop 2"});

    shell->showDetail(QStringLiteral("/w/shop"));
    settle();
    // click requires a visible target, so the tab that holds the rename button is selected first.
    click("renewal.project.tab.2");
    click("renewal.project.detail.rename");
    renameTo(QStringLiteral("Shop 3"));
    EXPECT_EQ(renamed, (QStringList{"/w/shop=Shop 2", "/w/shop=Shop 3"}));
    // The dialog reads its model until it has animated out.
    for (const QString& warning : scene->takeWarnings())
        EXPECT_FALSE(warning.contains(QStringLiteral("RenewalProjectRenameDialog"))) << warning.toStdString();
}

TEST_F(RenewalShellFrameTest, TheBoardPageShowsTheDraggableBoardOrTheListOfMenuWrappedRows)
{
    QStringList opened;
    RenewalSession review = testing::session(QStringLiteral("/w/shop"), QStringLiteral("1"), QStringLiteral("검토 대기"), {}, QStringLiteral("로그인"));
    review.onOpen = [&opened] { opened << QStringLiteral("1"); };
    p.sessions = {review, testing::session(QStringLiteral("/w/shop"), QStringLiteral("2"), QStringLiteral("실행 중"))};
    shell->setParameters(p);
    shell->go(QStringLiteral("board"));
    scene->grab();
    // Cards on the board are named by the JSON card id, while the rows of the list further down
    // are named by path and id joined with a slash.
    const QString card = testing::cardOf(QStringLiteral("/w/shop"), QStringLiteral("1"));
    ASSERT_TRUE(shown(item("renewal.board.draggable")));
    EXPECT_TRUE(shown(scene->item(QStringLiteral("renewal.card.") + card)));
    EXPECT_TRUE(shown(item("renewal.board.column.0")));
    // The button names the layout it would switch to: it reads "목록" (list) while the board is
    // shown and "보드" (board) while the list is.
    EXPECT_EQ(item("renewal.board.layout")->property("text").toString(), u"목록");
    scene->saveScreenshots(QStringLiteral("renewal_shell_board"));

    click("renewal.board.layout");
    EXPECT_EQ(item("renewal.board.layout")->property("text").toString(), u"보드");
    EXPECT_EQ(item("renewal.board.draggable"), nullptr);
    ASSERT_TRUE(shown(item("renewal.board.row./w/shop/1")));
    // The row sits in its session's menu, whose button is the row's own.
    EXPECT_TRUE(shown(item("renewal.board.menu./w/shop/1")));
    click("renewal.board.row.title./w/shop/1");
    EXPECT_EQ(opened, QStringList{"1"});
    scene->saveScreenshots(QStringLiteral("renewal_shell_board_list"));
}

TEST_F(RenewalShellFrameTest, TheResourcesCommandClosesTheDialogAndOpensTheRightPanelAtAnyWidth)
{
    p.workspaceRoot = QStringLiteral("/w/shop");
    shell->setParameters(p);
    ASSERT_EQ(shell->destinationName(), u"workbench");
    // Below the 1100 limit, so the panel opened by the command floats over the body here.
    resize(900);
    // The second round starts with the panel already open, which is where a plain toggle would
    // close it.
    for (int round = 0; round < 2; ++round) {
        shell->openSearch();
        settle();
        click("renewal.command.resources");
        EXPECT_FALSE(shell->searchOpen());
        EXPECT_EQ(item("renewal.command.results"), nullptr);
        EXPECT_TRUE(shell->tasksOpen()) << "it opens, never toggles closed, round " << round;
        EXPECT_TRUE(shown(item("renewal.rightPanel")));
    }
}

// The file search lives in the workbench: with a folder the command goes there first and then asks
// for the search; without one it is shown but cannot be chosen.
TEST_F(RenewalShellFrameTest, TheFileSearchCommandGoesToTheWorkbenchFirstAndNeedsAFolder)
{
    QStringList asked;
    // Notes the destination at the moment of the request, so the log proves that the workbench
    // came first.
    p.onWorkspaceSearch = [&] { asked << shell->destinationName(); };
    // Returns the position along with a copy of the entry, because choose takes an index into the
    // current results. It is called again after each opening, as the results can change with the
    // parameters.
    const auto searchEntry = [&]() -> std::optional<std::pair<int, RenewalCommandEntry>> {
        const QList<RenewalCommandEntry>& entries = shell->commandResults()->entries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].kind == RenewalCommandKind::workspaceSearch)
                return std::pair{i, entries[i]};
        return std::nullopt;
    };

    p.workspaceRoot = QStringLiteral("/w/shop");
    shell->setParameters(p);
    shell->go(QStringLiteral("board"));
    shell->openSearch();
    settle();
    auto entry = searchEntry();
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->second.enabled);
    shell->commandResults()->choose(entry->first);
    settle();
    EXPECT_EQ(asked, QStringList{"workbench"}) << "asked for the search once the workbench was shown";
    EXPECT_FALSE(shell->searchOpen());

    p.workspaceRoot.reset();
    shell->setParameters(p);
    shell->openSearch();
    settle();
    entry = searchEntry();
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->second.enabled);
    // Choosing the disabled entry must do nothing, so the log keeps the single request from the
    // first part.
    shell->commandResults()->choose(entry->first);
    settle();
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(RenewalShellFrameTest, EveryAccountMenuEntryClosesTheMenuBeforeItActs)
{
    vexa_kit::ManualAnimationDriver driver;
    // From here on stepUntil moves this driver along with the scene, which lets the menu's closing
    // transition come to its end.
    animations = &driver;
    QStringList log;
    vexa_kit::PopoverController* menu = shell->accountMenu();
    // Opening and closing go into the same log as the actions, so one list shows their order.
    QObject::connect(menu, &vexa_kit::PopoverController::openChanged, shell,
                     [&] { log << (menu->isOpen() ? QStringLiteral("opened") : QStringLiteral("closed")); });
    p.accountPageBuilder = [&log](RenewalAction, std::function<void(QString)>, QQuickItem* parent) {
        log << QStringLiteral("settings");
        return named(QStringLiteral("accountPage"), parent);
    };
    p.membersPageBuilder = [&log](QQuickItem* parent) {
        log << QStringLiteral("members");
        return named(QStringLiteral("membersPage"), parent);
    };
    p.onShowShortcuts = [&log] { log << QStringLiteral("shortcuts"); };
    p.onSignOut = [&log] { log << QStringLiteral("signOut"); };
    shell->setParameters(p);
    // Both conditions are needed: the controller can already report open while the panel is not
    // yet visible.
    const auto menuShown = [&] { return menu->isOpen() && shown(item("renewal.account-menu")); };

    // Each name is both the ending of the entry's object name and the word its callback logs, so
    // one string serves for the click and for the check.
    for (const char* entry : {"settings", "members", "shortcuts", "signOut"}) {
        log.clear();
        click("renewal.account");
        ASSERT_TRUE(stepUntil(menuShown)) << entry;
        click(QByteArray("renewal.account-menu.") + entry);
        // The menu's panel leaves after its closing transition, however long that takes.
        ASSERT_TRUE(stepUntil([&] { return !menu->isOpen() && !shown(item("renewal.account-menu")); }))
            << entry;
        // The log is cleared in each round, so this demands exactly one opening, one closing and
        // then the action, with nothing repeated.
        EXPECT_EQ(log, (QStringList{"opened", "closed", QString::fromLatin1(entry)}));
    }
    // The shortcuts and sign-out callbacks do not navigate, so the page from the members round is
    // still the current one.
    EXPECT_EQ(shell->destinationName(), u"members");
}

} // namespace
} // namespace varnel::renewal_app
