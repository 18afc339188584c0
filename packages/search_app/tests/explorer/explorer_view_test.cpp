// The explorer in a scene over a real scanner of a temporary folder: header actions that show and
// take the pointer only while the header is hovered, Enter in the name field, the content mode's
// search view, the state without a workspace, and screenshots of the tree and of the name matches.

#include "search_app/explorer/explorer_view_model.h"

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "ui/file_tree/varnel_file_tree_state.h"
#include "ui/file_tree/varnel_tree_outline.h"
#include "ui/theme/varnel_fonts.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/menu/dropdown_menu_host.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "workspace/scan/workspace_scanner.h"

#include <QMouseEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

// The loader stays inactive while model is null, so a test can still change the host's properties
// before the view is built. The tap handler belongs to the host, which lies beneath the view, and
// counts the clicks that nothing above it took.
const QString explorerHost = QStringLiteral(R"(
    Item {
        id: host
        objectName: "host"
        property QtObject model: null
        property bool withContentField: true
        // Clicks that reach what lies under the explorer.
        property int clicksBeneath: 0
        anchors.fill: parent
        TapHandler {
            onTapped: host.clicksBeneath++
        }
        Component {
            id: contentStandIn
            Item { objectName: "contentQueryStandIn"; implicitHeight: 30 }
        }
        Loader {
            objectName: "explorerLoader"
            anchors.fill: parent
            active: host.model !== null
            sourceComponent: VarnelExplorerView {
                model: host.model
                searchView: Rectangle { objectName: "searchViewStandIn"; color: "transparent" }
                contentQueryField: host.withContentField ? contentStandIn : null
                // The change marks the workbench gives, by path.
                badge: Component {
                    Text {
                        property var node
                        readonly property string mark: !node ? "" : node.path === "lib/main.txt" ? "M"
                            : node.path === "README.md" ? "U" : node.path === "src" ? "•" : ""
                        objectName: mark !== "" ? "badge." + node.path : ""
                        visible: mark !== ""
                        text: mark
                        color: mark === "U" ? "#3fb950" : "#d29922"
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
            }
        }
    })");

// Puts the explorer view into a window over a small real folder. A test first adjusts the model or
// the host if it needs to, then calls start, which builds the view, and showTree if it wants rows.
// Input goes in as window events through moveTo and clickAt, and results are read from the items
// on screen or from the fields that the callbacks fill.
class ExplorerScene : public varnel::testing::WorkspaceTest {
protected:
    void SetUp() override
    {
        workspace.write("lib/main.txt", "x");
        workspace.write("lib/util/a.txt", "a");
        workspace.write("src/domain.txt", "d");
        workspace.write("README.md", "r");
        scanner = std::make_unique<workspace::WorkspaceScanner>(workspace.root());
        // The empty callbacks for opening a folder and collapsing matter although they do nothing:
        // an action without its callback is disabled, and the keyboard test tabs onto the collapse
        // action.
        model.setCallbacks({
            .switchMode = [this](ExplorerFindMode mode) { model.setMode(mode); },
            .selectNode = [this](ui::VarnelTreeNode node) { opened.append(node.path); },
            .openFolder = [] {},
            .collapseAll = [] {},
            .refresh = [this] { ++refreshes; },
            .pickFiles = [this] { ++picks; },
            .selectTab = [this](NavigationTab tab) { tabs.append(tab); },
        });
        model.setWorkspaceDirectory(workspace.root());
    }

    // Returns a bool because a fatal assertion can't be used in a function that returns a value.
    // Callers wrap it in ASSERT_TRUE and print the scene's errors.
    bool start()
    {
        if (!scene.ok())
            return false;
        // The icons must be registered before the next line, because setting the model activates
        // the loader and so creates the view that uses them.
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        scene.item("host")->setProperty("model", QVariant::fromValue<QObject*>(&model));
        scene.grab();
        return true;
    }

    // The tree over the scanner, as the workbench configures it.
    void showTree()
    {
        auto* view = scene.item("explorerLoader")->property("item").value<QQuickItem*>();
        // A fatal assertion in a helper ends only the helper. The calling test goes on, so it has
        // to check for itself whatever it needs from here.
        ASSERT_TRUE(view);
        auto* fileTree = view->property("fileTree").value<QQuickItem*>();
        ASSERT_TRUE(fileTree);
        auto* behaviour = qobject_cast<ui::VarnelFileTreeState*>(fileTree->property("behaviour").value<QObject*>());
        ASSERT_TRUE(behaviour);
        ui::VarnelFileTreeCallbacks callbacks;
        // The path is taken by value and so lives in the coroutine's frame; it is needed again
        // after the wait for the scanner.
        callbacks.loadChildren = [this](QString path) -> QCoro::Task<QList<ui::VarnelTreeNode>> {
            co_return treeNodesOf(path, co_await scanner->children(path));
        };
        behaviour->setCallbacks(callbacks);
        // Only the top level is read here, by running the scan to its end. Deeper folders come
        // through loadChildren.
        behaviour->setOutline(std::make_shared<ui::VarnelTreeOutline>(
            treeNodesOf("", varnel::testing::runTask(scanner->children("")))));
        model.setTreeReady(true);
        scene.grab();
    }

    // Searches depth first and gives up on a branch at the first hidden item, so a result is on
    // screen. scene.item also finds hidden items, which is why the tests use it for positions and
    // this for visibility.
    static QQuickItem* shown(QQuickItem* item, const QString& key)
    {
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == key)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = shown(child, key))
                return found;
        }
        return nullptr;
    }
    QQuickItem* shown(const QString& key) { return shown(scene.item("host"), key); }
    // Whether the header's actions are on screen and take the pointer, read at `key`.
    bool actionsShown(const char* key) { return shown(QString::fromLatin1(key)) != nullptr; }

    // Every item under `item` (shown or not) whose `property` reads `value`.
    static QList<QQuickItem*> withProperty(QQuickItem* item, const char* property, const QVariant& value)
    {
        QList<QQuickItem*> found;
        if (item->property(property) == value)
            found.append(item);
        for (QQuickItem* child : item->childItems())
            found += withProperty(child, property, value);
        return found;
    }
    // False for an empty list, so a search that found nothing reads as not shown.
    static bool anyShown(const QList<QQuickItem*>& items)
    {
        return std::any_of(items.begin(), items.end(), [](QQuickItem* item) { return item->isVisible(); });
    }

    void click(QQuickItem* item)
    {
        // Turns a failed lookup into a test failure where a crash would follow; callers pass
        // lookups in directly.
        ASSERT_TRUE(item);
        clickAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
    }
    void clickAt(QPointF at)
    {
        // The event goes to the window and not to an item, so the scene's own hit testing decides
        // who gets it. A press reports the left button as held, while a release reports none.
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        settle();
    }
    // Lets the menu's panel come and go: posted work, a frame, its animation, another frame.
    void settle()
    {
        // The first round delivers what the click posted, the second runs 200 ms of animation, and
        // the third handles what the end of the animation set off.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            // Deferred deletions are asked for by type, as the plain call above can leave them
            // queued.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The scene's time and Qt Quick's animations are moved separately, so both must be
            // given the same 200 ms.
            scene.step(std::chrono::milliseconds(i == 1 ? 200 : 0));
            animations.advance(i == 1 ? 200 : 0);
            scene.grab();
        }
    }
    vexa_kit::DropdownMenuHost* moreMenu()
    {
        // The menu host encloses the button, so it is found by walking up through the parents;
        // null when there is none.
        for (QQuickItem* at = scene.item("varnel.explorer.more_button"); at; at = at->parentItem()) {
            if (auto* host = qobject_cast<vexa_kit::DropdownMenuHost*>(at))
                return host;
        }
        return nullptr;
    }
    // The open menu's action rows, top to bottom.
    QList<QQuickItem*> menuRows()
    {
        // No panel means no rows. Callers read rows with value(), which gives null past the end,
        // and click then reports the failure.
        QQuickItem* panel = scene.item("varnel.vexa_kit.dropdown_menu.menu");
        if (!panel)
            return {};
        QList<QQuickItem*> rows = withProperty(panel, "objectName", QStringLiteral("varnel.vexa_kit.menu.row"));
        // Sorted by position in the scene, so an index means the row's place on screen whatever
        // the order of the child items.
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return rows;
    }

    void moveTo(QPointF point)
    {
        QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &move);
        // The frame lets hover changes reach the items before a test looks at them.
        scene.grab();
    }
    std::unique_ptr<workspace::WorkspaceScanner> scanner;
    ExplorerViewModel model;
    QStringList opened;
    int refreshes = 0;
    int picks = 0;
    QList<NavigationTab> tabs;
    // Qt Quick's animations (the menu's panel, a folder's chevron) move only when a test says so.
    vexa_kit::ManualAnimationDriver animations;
    // Declared last and so destroyed first, while the model and the animation driver that its
    // items use still exist.
    vexa_kit::KitScene scene{explorerHost, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.search_app")}, {320, 480}};
};

TEST_F(ExplorerScene, HeaderActionsShowAndTakeClicksOnlyWhileHovered)
{
    ASSERT_TRUE(start()) << scene.errors();
    QQuickItem* refresh = scene.item("varnel.explorer.refresh_button");
    ASSERT_TRUE(refresh);
    // Read while the action is still hidden. This works because a hidden action keeps its place in
    // the header, so the same spot serves for the click that must miss and the one that must hit.
    const QPointF spot = refresh->mapToScene(QPointF(refresh->width() / 2, refresh->height() / 2));
    // Inside the 320 by 480 window but well below the header, so the pointer counts as having left
    // it.
    moveTo(QPointF(5, 300));
    EXPECT_FALSE(shown("varnel.explorer.refresh_button"));
    clickAt(spot);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(scene.item("host")->property("clicksBeneath").toInt(), 1) << "the click went through";

    // Into the header from below it, as a pointer comes.
    moveTo(spot + QPointF(0, 40));
    moveTo(spot);
    EXPECT_TRUE(shown("varnel.explorer.refresh_button"));
    EXPECT_TRUE(shown("varnel.explorer.more_button"));
    clickAt(spot);
    EXPECT_EQ(refreshes, 1);
    // Still 1 from the earlier click: the shown button kept this one from reaching what lies
    // beneath.
    EXPECT_EQ(scene.item("host")->property("clicksBeneath").toInt(), 1);
    moveTo(QPointF(5, 300));
    EXPECT_FALSE(shown("varnel.explorer.refresh_button"));
}

// A pointer resting on a header action, frame after frame: a kit button takes the hover from the
// header, which must not hide the actions (and with them the button under the pointer) for a frame.
TEST_F(ExplorerScene, HeaderActionsStayWhileThePointerRestsOnAnyOfThem)
{
    // Without a collapse callback that action is there but disabled.
    model.setCallbacks({
        .switchMode = [this](ExplorerFindMode mode) { model.setMode(mode); },
        .openFolder = [] {},
        .refresh = [this] { ++refreshes; },
    });
    // Started only now, so the view is built with the reduced callbacks.
    ASSERT_TRUE(start()) << scene.errors();
    for (const char* key : {"varnel.explorer.find_button", "varnel.explorer.collapse_all_button",
                            "varnel.explorer.refresh_button", "varnel.explorer.more_button"}) {
        SCOPED_TRACE(key);
        QQuickItem* button = scene.item(QString::fromLatin1(key));
        ASSERT_TRUE(button);
        const QPointF spot = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        // Goes back out before each button, so that each one is entered afresh from below and not
        // from its neighbour.
        moveTo(QPointF(5, 300));
        moveTo(spot + QPointF(0, 40));
        moveTo(spot);
        // What each frame showed: "V" with the actions, "-" without. The window hands the items the
        // resting pointer again on each frame in which something changed, as a move to the same spot.
        QString frames;
        // Several frames are needed because a hover that the button and the header take from each
        // other would alternate, giving for example "V-V-V-V-"; one look could land on a good
        // frame.
        for (int i = 0; i < 8; ++i) {
            moveTo(spot);
            frames += actionsShown(key) ? u'V' : u'-';
        }
        // Comparing the whole string shows in a failure which frames lost the actions.
        EXPECT_EQ(frames.toStdString(), "VVVVVVVV");
    }
    // From one action straight onto another, then a click.
    QQuickItem* refresh = scene.item("varnel.explorer.refresh_button");
    const QPointF onRefresh = refresh->mapToScene(QPointF(refresh->width() / 2, refresh->height() / 2));
    moveTo(onRefresh);
    // The second move to the same spot stands for the pointer being handed out again while at
    // rest, which must not hide the actions before the click.
    moveTo(onRefresh);
    clickAt(onRefresh);
    EXPECT_EQ(refreshes, 1);
    // No click may have slipped through to the host, which would mean that the actions were hidden
    // at that moment.
    EXPECT_EQ(scene.item("host")->property("clicksBeneath").toInt(), 0);
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST_F(ExplorerScene, AHeaderActionWithTheKeyboardFocusKeepsTheActionsAfterThePointerLeaves)
{
    ASSERT_TRUE(start()) << scene.errors();
    QQuickItem* find = scene.item("varnel.explorer.find_button");
    ASSERT_TRUE(find);
    const QPointF spot = find->mapToScene(QPointF(find->width() / 2, find->height() / 2));
    moveTo(spot + QPointF(0, 40));
    moveTo(spot);
    // Tab from the find action onto the next one.
    find->findChild<QQuickItem*>("varnel.vexa_kit.clickable.area")->forceActiveFocus(Qt::TabFocusReason);
    scene.key(Qt::Key_Tab);
    QQuickItem* collapse = scene.item("varnel.explorer.collapse_all_button");
    // Without this the check after the pointer leaves would prove nothing, since the focus might
    // never have moved.
    ASSERT_TRUE(collapse->property("focused").toBool());
    moveTo(QPointF(5, 300));
    EXPECT_TRUE(shown("varnel.explorer.collapse_all_button"));

    // Focus that a click gave is no keyboard focus: the actions go with the pointer.
    moveTo(spot);
    // The click takes the focus from the collapse action to the find action, so the keyboard focus
    // that held the actions open is gone.
    clickAt(spot);
    moveTo(QPointF(5, 300));
    EXPECT_FALSE(shown("varnel.explorer.find_button"));
}

TEST_F(ExplorerScene, EnterInTheNameFieldOpensTheFirstMatchOnly)
{
    ASSERT_TRUE(start()) << scene.errors();
    // src/domain.txt stands first and also contains "main", so opening lib/main.txt shows that
    // Enter follows the ranking and not the order of the index.
    model.setFileIndex(QStringList{"src/domain.txt", "lib/main.txt", "README.md"});
    QQuickItem* field = scene.item("varnel.explorer.find_field");
    ASSERT_TRUE(field);
    model.setFindText("zzz");
    scene.grab();
    EXPECT_TRUE(shown("varnel.explorer.name_empty_state"));
    // Emits the field's signal by name, so the link from the field to the model is tested without
    // typing or focus.
    QMetaObject::invokeMethod(field, "submitted", Q_ARG(QString, "zzz"));
    EXPECT_TRUE(opened.isEmpty());

    model.setFindText("main");
    scene.grab();
    EXPECT_TRUE(shown("varnel.explorer.name_result.lib/main.txt"));
    QMetaObject::invokeMethod(field, "submitted", Q_ARG(QString, "main"));
    EXPECT_EQ(opened, QStringList{"lib/main.txt"});
}

TEST_F(ExplorerScene, ContentModeShowsTheSearchViewUnderTheContentQueryField)
{
    ASSERT_TRUE(start()) << scene.errors();
    model.setMode(ExplorerFindMode::content);
    scene.grab();
    // These two must be fatal, because the comparison at the end dereferences the items again.
    ASSERT_TRUE(shown("contentQueryStandIn"));
    ASSERT_TRUE(shown("searchViewStandIn"));
    EXPECT_FALSE(shown("varnel.explorer.find_field"));
    // The top of the search view lies at or below the bottom edge of the query field, both
    // measured in the scene.
    EXPECT_GE(shown("searchViewStandIn")->mapToScene({0, 0}).y(),
              shown("contentQueryStandIn")->mapToScene({0, shown("contentQueryStandIn")->height()}).y());
}

TEST_F(ExplorerScene, WithoutAWorkspaceOffersToOpenAFolder)
{
    // Takes back the directory that SetUp gave, before the view is built.
    model.setWorkspaceDirectory(std::nullopt);
    ASSERT_TRUE(start()) << scene.errors();
    ASSERT_TRUE(shown("varnel.explorer.empty_state"));
    EXPECT_TRUE(shown("varnel.explorer.open_folder_button"));
    EXPECT_FALSE(shown("varnel.explorer.find_button"));
}

TEST_F(ExplorerScene, TheMoreMenuAddsFilesUnlessBusyAndSwitchesToTheOtherTabs)
{
    ASSERT_TRUE(start()) << scene.errors();
    QQuickItem* more = scene.item("varnel.explorer.more_button");
    ASSERT_TRUE(more);
    // The menu is opened through its host, but the header is hovered first so that its actions are
    // shown.
    moveTo(more->mapToScene(QPointF(more->width() / 2, more->height() / 2)));
    // Checked once here, as the calls below use the host without looking at it.
    ASSERT_TRUE(moreMenu());
    moreMenu()->openMenu();
    settle();
    // An open menu keeps the actions shown after the pointer leaves the header.
    moveTo(QPointF(5, 300));
    EXPECT_TRUE(shown("varnel.explorer.more_button"));

    QQuickItem* panel = scene.item("varnel.vexa_kit.dropdown_menu.menu");
    ASSERT_TRUE(panel);
    QList<QQuickItem*> rows = menuRows();
    // Guards the indexing of rows below.
    ASSERT_EQ(rows.size(), 3);
    QStringList labels;
    for (QQuickItem* row : rows)
        labels.append(row->property("text").toString());
    EXPECT_EQ(labels, QStringList({"파일 추가…", "소스 제어", "작업"}));
    // The divider lies between adding files and the tabs.
    const QList<QQuickItem*> dividers = withProperty(panel, "objectName", QStringLiteral("varnel.vexa_kit.menu.divider"));
    ASSERT_EQ(dividers.size(), 1);
    const double dividerY = dividers.first()->mapToScene({0, 0}).y();
    // The divider starts no higher than the bottom of the first row and no lower than the top of
    // the second.
    EXPECT_GE(dividerY, rows[0]->mapToScene({0, rows[0]->height()}).y());
    EXPECT_LE(dividerY, rows[1]->mapToScene({0, 0}).y());

    click(rows[1]);
    EXPECT_EQ(tabs, QList<NavigationTab>{NavigationTab::sourceControl});
    // Choosing a row closes the menu, so each further choice has to open it again.
    EXPECT_FALSE(moreMenu()->isOpen());

    moreMenu()->openMenu();
    settle();
    // The rows are looked up anew after each opening, because those found earlier belong to a
    // panel that has since closed.
    click(menuRows().value(2));
    EXPECT_EQ(tabs, QList<NavigationTab>({NavigationTab::sourceControl, NavigationTab::tasks}));

    moreMenu()->openMenu();
    settle();
    click(menuRows().value(0));
    EXPECT_EQ(picks, 1);

    model.setBusy(true);
    moreMenu()->openMenu();
    settle();
    // Being busy disables the first row but doesn't remove it, so the indices stay as they were.
    ASSERT_EQ(menuRows().size(), 3);
    EXPECT_FALSE(menuRows().value(0)->property("interactive").toBool());
    click(menuRows().value(0));
    EXPECT_EQ(picks, 1) << "no files are added while busy";
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST_F(ExplorerScene, TheModeSwitchTradesTheNameFieldForTheContentQuery)
{
    ASSERT_TRUE(start()) << scene.errors();
    model.setFileIndex(QStringList{"lib/main.txt", "README.md"});
    // This text is never cleared in the test; the last check depends on the model keeping it
    // through both switches.
    model.setFindText("main");
    scene.grab();
    ASSERT_TRUE(shown("varnel.explorer.find_field"));
    EXPECT_FALSE(shown("contentQueryStandIn"));

    click(shown("varnel.explorer.mode.content"));
    EXPECT_EQ(model.mode(), ExplorerFindMode::content);
    EXPECT_TRUE(shown("contentQueryStandIn"));
    EXPECT_TRUE(shown("searchViewStandIn"));
    EXPECT_FALSE(shown("varnel.explorer.find_field"));
    // The matches must go although the find text is still there, as the mode decides before the
    // text does.
    EXPECT_FALSE(shown("varnel.explorer.name_results"));
    EXPECT_FALSE(shown("varnel.explorer.notice"));

    click(shown("varnel.explorer.mode.name"));
    EXPECT_EQ(model.mode(), ExplorerFindMode::name);
    EXPECT_TRUE(shown("varnel.explorer.find_field"));
    EXPECT_FALSE(shown("contentQueryStandIn"));
    EXPECT_TRUE(shown("varnel.explorer.name_results")) << "the name matches of the kept text";
}

// With no find text in name mode only the focus keeps the find block open; pressing a mode button
// moves the focus onto that button, which must keep the block (and the button under the pointer).
TEST_F(ExplorerScene, TheModeSwitchTakesClicksWhileOnlyTheFocusKeepsTheFindBlock)
{
    ASSERT_TRUE(start()) << scene.errors();
    // Confirms the start state: no text and no focus, so the block is closed and only the click
    // below can open it.
    EXPECT_FALSE(shown("varnel.explorer.find_field"));
    QQuickItem* find = scene.item("varnel.explorer.find_button");
    ASSERT_TRUE(find);
    // The header must be hovered first, or the click would pass through to what lies beneath.
    moveTo(find->mapToScene(QPointF(find->width() / 2, find->height() / 2)));
    click(find);
    ASSERT_TRUE(shown("varnel.explorer.find_field"));

    click(shown("varnel.explorer.mode.content"));
    EXPECT_EQ(model.mode(), ExplorerFindMode::content);
    // Back in name mode the text is still empty, so the field stays only because the pressed mode
    // button has the focus.
    click(shown("varnel.explorer.mode.name"));
    EXPECT_EQ(model.mode(), ExplorerFindMode::name);
    EXPECT_TRUE(shown("varnel.explorer.find_field"));

    // A click into the field puts the focus on its inner input.
    QQuickItem* input = scene.item("varnel.explorer.find_field")->findChild<QQuickItem*>("varnel.vexa_kit.textField.input");
    ASSERT_TRUE(input);
    click(input);
    EXPECT_TRUE(input->hasActiveFocus());
    // With the pointer off the header and no text, the focus in the input is all that holds the
    // block open for the click that follows.
    moveTo(QPointF(5, 300));
    EXPECT_TRUE(shown("varnel.explorer.find_field"));
    click(shown("varnel.explorer.mode.content"));
    EXPECT_EQ(model.mode(), ExplorerFindMode::content);
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST_F(ExplorerScene, WithoutAContentQueryFieldContentModeShowsADisabledField)
{
    // Set before start, while the loader is still inactive, so the view is created without a query
    // field from the first.
    scene.item("host")->setProperty("withContentField", false);
    ASSERT_TRUE(start()) << scene.errors();
    model.setMode(ExplorerFindMode::content);
    scene.grab();
    // Found by its hint text; the lookup also returns hidden items, so those are dropped before
    // counting.
    QList<QQuickItem*> fields = withProperty(scene.item("host"), "hintText", QStringLiteral("내용 찾기"));
    fields.removeIf([](QQuickItem* field) { return !field->isVisible(); });
    ASSERT_EQ(fields.size(), 1);
    EXPECT_FALSE(fields.first()->isEnabled());
    EXPECT_TRUE(fields.first()->property("readOnly").toBool());
    EXPECT_FALSE(shown("contentQueryStandIn"));
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST_F(ExplorerScene, ScreenshotsOfTheTreeWithANoticeAndOfTheNameMatchesNote)
{
    ASSERT_TRUE(start()) << scene.errors();
    model.setNotice(QStringLiteral("순서를 저장하지 못했습니다"), true);
    model.setIgnoreFallback(true);
    showTree();
    // Looks the state up from the tree item, as showTree keeps its own pointer local.
    auto* behaviour = scene.item("varnel.ui.fileTree.tree")->parentItem()->findChild<ui::VarnelFileTreeState*>();
    ASSERT_TRUE(behaviour);
    // Opening lib asks loadChildren for its entries, which arrive through a coroutine, so its rows
    // aren't there yet.
    behaviour->toggle("lib");
    // Gives the event loop several turns to finish the load and insert the rows; the assertion
    // below tells whether that was enough.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    scene.grab();
    const auto row = [this](const QString& path) { return scene.item("varnel.tree.node." + path); };
    ASSERT_TRUE(row("lib/main.txt")) << "lib opened";

    // Rows 28 high in the 12-point mono face.
    QQuickItem* box = row("src")->findChild<QQuickItem*>("varnel.vexa_kit.tree.box");
    ASSERT_TRUE(box);
    // Pins the row height and font in numbers, so a change of theme or kit shows here and not only
    // in the pictures.
    EXPECT_EQ(box->height(), 28);
    QQuickItem* label = row("src")->findChild<QQuickItem*>("varnel.vexa_kit.tree.label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("font").value<QFont>().family(), ui::VarnelFonts::monoFamily());
    EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 12);

    // The open folder shows the open icon; a closed one and a file do not.
    const QVariant openIcon = QStringLiteral("lucide:folder-open");
    // Only visible icons count, so an open icon that exists but is hidden in a closed folder's row
    // doesn't fail the checks.
    EXPECT_TRUE(anyShown(withProperty(row("lib"), "name", openIcon)));
    EXPECT_FALSE(anyShown(withProperty(row("src"), "name", openIcon)));
    EXPECT_FALSE(anyShown(withProperty(row("lib/main.txt"), "name", openIcon)));
    // The marks come from the host's badge component, which gives lib/main.txt an "M" and
    // README.md a "U".
    EXPECT_TRUE(shown("badge.lib/main.txt"));
    EXPECT_TRUE(shown("badge.README.md"));
    scene.saveScreenshots(QStringLiteral("search-app-explorer-tree"), animations);

    QStringList paths;
    // 250 matches exceed the 200 that are listed, so the note about the remainder appears.
    // Dividing by 10 spreads them over 25 folders, part0 to part24.
    for (int i = 0; i < 250; ++i)
        paths.append(QStringLiteral("lib/part%1/main%2.txt").arg(i / 10).arg(i));
    // Clears what the first picture needed, so the second shows the name matches without the
    // notice.
    model.setNotice(std::nullopt, false);
    model.setIgnoreFallback(false);
    model.setFileIndex(paths);
    model.setFindText("main");
    scene.grab();
    EXPECT_TRUE(shown("varnel.explorer.name_results"));
    scene.saveScreenshots(QStringLiteral("search-app-explorer-name-results"));
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

} // namespace
} // namespace varnel::search_app
