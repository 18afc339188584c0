// Drag and drop on a tree in a window: a row dragged by the mouse onto another in both layout modes,
// the targets and preview that follow the drag runtime, the vetoes, drops that land nowhere, desktop
// files dropped on rows, and a tree that goes away mid-drag; with screenshots mid-drag.

#include "vexa_kit/drag/drag_item_area.h"
#include "vexa_kit/drag/drop_zone.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/tree/tree_drag_state.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QQmlContext>
#include <QQmlProperty>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using namespace vexa_core;

// %1: the tree's own settings and callbacks. The host reports what the tree calls.
constexpr auto kDragSceneTemplate = R"(
    Item {
        id: host
        objectName: "host"
        width: 360; height: 340
        property var reports: []
        function report(text) { reports = reports.concat([text]) }
        function describe(target) {
            return target.node.key + " " + target.parent.key + " " + target.position + " " + target.index
        }
        property var treeNodes: [
            { key: "root", value: "workspace", expanded: true, children: [
                { key: "a", value: "src", expanded: true, children: [
                    { key: "a/1", value: "main.cpp" }, { key: "a/2", value: "main.h" } ] },
                { key: "b", value: "README.md" },
                { key: "c", value: "docs", children: [{ key: "c/1", value: "guide.md" }] },
                { key: "d", value: "LICENSE" }
            ] }
        ]

        Loader {
            objectName: "treeLoader"
            x: 8; y: 8
            width: 300
            sourceComponent: Tree {
                objectName: "tree"
                width: 300
                keyPrefix: "t"
                showRoots: true
                selectBranches: true
                nodes: host.treeNodes
                leading: Component {
                    Icon {
                        property var node
                        property bool expanded
                        name: node && node.isBranch ? (expanded ? "lucide:folder-open" : "lucide:folder-closed") : "lucide:file"
                    }
                }
                onSelect: (node) => host.report("select " + node.key)
                %1
            }
        }
    }
)";

// The report reads dragged key, then target row, parent, position and index, so b dropped on the
// top of a gives "place b -> a root before 1".
constexpr auto kPlaces = R"(onPlace: (node, target) => host.report("place " + node.key + " -> " + host.describe(target)))";
// Each file becomes name:mimeType:path and several are joined by commas, so one exact string shows
// both which files were passed on and where they landed.
constexpr auto kTakesFiles = R"(onFilesPlaced: (files, target) => host.report(
        "files " + files.map(f => f.name + ":" + f.mimeType + ":" + f.path).join(",") + " -> " + host.describe(target)))";

// One loaded tree plus the two ways to drive it: window events aimed with windowPoint(), or calls
// straight into the drag runtime through dragOver() and release(). The outcome is read back from
// the TreeDragState and from the host's report list. Tests check scene.ok() before using the
// helpers, because tree(), drag() and reports() dereference items looked up by name.
struct TreeDragScene {
    // Before the scene, so that it outlives it.
    ManualAnimationDriver animations;
    KitScene scene;

    // The settings replace %1 inside the Tree element, so they must be valid QML members of Tree,
    // parted by semicolons or newlines.
    explicit TreeDragScene(const QString& settings) : scene(QString::fromLatin1(kDragSceneTemplate).arg(settings), {}, {380, 360})
    {
        if (scene.ok())
            settle();
    }
    // Runs frames until nothing waits for one (the zones' measurements after the frame included).
    void settle()
    {
        // The grab comes first, then at most five steps of 16 ms, or 80 ms of scene time. The
        // bound ends the loop even if something keeps asking for frames.
        scene.grab();
        for (int i = 0; i < 5 && scene.frames().active(); ++i)
            scene.step(16ms);
    }
    QQuickItem* tree() const { return scene.item(QStringLiteral("tree")); }
    TreeDragState* drag() const { return tree()->property("dragState").value<TreeDragState*>(); }
    DragScopeController* controller() const { return drag()->controller(); }
    QQuickItem* row(const QString& key) const { return scene.item(QStringLiteral("t.") + key); }
    // The search starts at the row because the same part names occur in row after row. The result
    // is null when the row does not exist or when the named part is not a T.
    template <class T = QQuickItem>
    T* part(const QString& key, const char* name) const
    {
        QQuickItem* r = row(key);
        return r ? r->findChild<T*>(QStringLiteral("varnel.vexa_kit.tree.") + QLatin1String(name)) : nullptr;
    }
    // A point of the row's box, `fraction` of its height down, in the window.
    QPoint windowPoint(const QString& key, double fraction) const
    {
        // The row must exist, as the box is used unchecked. The point is worked out from where the
        // box is at the time of the call, so a later shift of the row does not move a point
        // already taken.
        QQuickItem* box = part(key, "dragItem");
        return box->mapToScene(QPointF(box->width() / 2, box->height() * fraction)).toPoint();
    }
    // The same in the drag scope's coordinates, from the zone the runtime measured.
    CoreDragPoint scopePoint(const QString& key, double fraction) const
    {
        // The zone must have been measured, which settle() sees to. A missing zone records a
        // failure and yields the origin, so the test runs on instead of reading an empty optional.
        // A zone with top 100 and height 40 gives y 110 for a fraction of 0.25.
        const auto rect = controller()->registry().dropZoneRects().value({drag()->zoneId(key)});
        EXPECT_TRUE(rect) << key.toStdString();
        return rect ? CoreDragPoint{rect->left + rect->width / 2, rect->top + rect->height * fraction} : CoreDragPoint{};
    }
    // Picks `dragged` up and moves it over `over`'s row, `fraction` of its height down.
    void dragOver(const QString& dragged, const QString& over, double fraction)
    {
        // The target point is read before the move, while this drag has not yet shifted the rows.
        // The pointer stays down afterwards, so a test calls release() before it starts another
        // drag.
        controller()->runtime().pointerDown({drag()->itemId(dragged)}, scopePoint(dragged, 0.5));
        controller()->runtime().pointerMove(scopePoint(over, fraction));
        settle();
    }
    void release()
    {
        // The drop lands wherever the last move left the pointer. Settling again matters to tests
        // that drag several times in one scene, since the next scopePoint() reads the measured
        // zones.
        controller()->runtime().pointerUp();
        settle();
    }
    QStringList reports() const { return scene.item(QStringLiteral("host"))->property("reports").toStringList(); }
    void clearReports() { scene.item(QStringLiteral("host"))->setProperty("reports", QVariantList()); }
    // A row that is not there counts as not visible, so a false result does not prove that the row
    // exists.
    bool visible(const QString& key, const char* name) const
    {
        QQuickItem* item = part(key, name);
        return item && item->isVisible();
    }
    double shift(const QString& key) const { return row(key)->property("shift").toDouble(); }
};

// The name labels the failure trace and also names the screenshots, so it has to differ between
// cases.
struct MouseDragCase {
    const char* name;
    const char* settings;
    // The rows' extent the preview counts.
    double extent;
};

// Unlike the tests that call the runtime directly, this one sends real mouse events to the window,
// so the row's own drag area has to start the drag.
TEST(TreeDrag, AMouseDragPlacesARowOnceAndTheLazyListStaysPut)
{
    const MouseDragCase cases[] = {
            {"tree_drag_column", "", 32},
            {"tree_drag_lazy", "itemExtent: 24; height: 150", 24},
    };
    for (const MouseDragCase& c : cases) {
        SCOPED_TRACE(c.name);
        TreeDragScene s(QStringLiteral("%1; %2").arg(QLatin1String(kPlaces), QLatin1String(c.settings)));
        ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
        QQuickItem* list = s.scene.item(QStringLiteral("varnel.vexa_kit.tree.list"));
        ASSERT_TRUE(list);

        // Both points are fixed while the rows are at rest. During the drag row a moves down to
        // open the gap, and a point taken then would move with it.
        const QPoint from = s.windowPoint(QStringLiteral("b"), 0.5);
        const QPoint to = s.windowPoint(QStringLiteral("a"), 0.1);
        QTest::mousePress(&s.scene.window(), Qt::LeftButton, {}, from);
        // The way is split into quarters so that the drag sees several moves; the fourth step
        // lands exactly on the target point.
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(&s.scene.window(), from + (to - from) * step / 4);
            s.settle();
        }
        ASSERT_EQ(s.drag()->activeItemId(), s.drag()->itemId(QStringLiteral("b")));
        ASSERT_TRUE(s.drag()->placementTarget());
        // Row a is visible row 1, and the upper part of a branch means before it. The gap
        // therefore opens at index 1, is one row high, and its line sits at depth 1 among root's
        // children. Row a moves down by the gap while root, above it, stays.
        EXPECT_EQ(s.drag()->insertionIndex(), 1);
        EXPECT_EQ(s.drag()->previewHeight(), c.extent);
        EXPECT_EQ(s.drag()->lineDepth(), 1);
        EXPECT_TRUE(s.visible(QStringLiteral("a"), "insertionLine"));
        EXPECT_EQ(s.shift(QStringLiteral("a")), c.extent);
        EXPECT_EQ(s.shift(QStringLiteral("root")), 0);
        // Only the proxy shows the dragged row, and a screen reader no longer finds it.
        EXPECT_EQ(s.part(QStringLiteral("b"), "shifted")->opacity(), 0);
        EXPECT_TRUE(s.row(QStringLiteral("b"))->property("dragged").toBool());
        // The proxy takes its size from the dragged row's box and carries that row's label, so it
        // looks like the row that has been hidden.
        QQuickItem* proxy = s.scene.item(QStringLiteral("varnel.vexa_kit.tree.proxy"));
        ASSERT_TRUE(proxy);
        EXPECT_EQ(proxy->size(), s.part(QStringLiteral("b"), "dragItem")->size());
        EXPECT_EQ(s.scene.item(QStringLiteral("varnel.vexa_kit.tree.proxyLabel"))->property("text").toString(),
                  QStringLiteral("README.md"));
        // The animation clock is moved by hand, so advancing it 200 ms puts the screenshots at the
        // same moment in each run.
        s.animations.advance(200);
        s.scene.saveScreenshots(QString::fromLatin1(c.name), s.animations);
        // In the lazy case seven rows of 24 need 168 in a height of 150, so the list has room to
        // scroll and a zero here means that the drag left it alone.
        EXPECT_EQ(list->property("contentY").toDouble(), 0);

        QTest::mouseRelease(&s.scene.window(), Qt::LeftButton, {}, to);
        s.settle();
        // Comparing the whole list also shows that the release placed the row once and did not
        // count as a click, which would have added a "select" entry.
        EXPECT_EQ(s.reports(), QStringList{QStringLiteral("place b -> a root before 1")});
        EXPECT_EQ(s.drag()->insertionIndex(), -1);
        EXPECT_FALSE(s.drag()->placementTarget());
        EXPECT_EQ(list->property("contentY").toDouble(), 0);
    }
}

struct TargetCase {
    const char* dragged;
    const char* over;
    double fraction;
    // Empty: no target, no preview, and the release calls nothing.
    const char* placed;
    // Counts the visible rows the dragged subtree takes up, at 32 each: a with its two shown
    // children gives 3, a gap of 96. Zero goes with an empty placed text.
    int previewRows;
    int lineDepth;
};

// The cases share one scene. The callback just records the drop and the nodes never change, so
// each case starts from the same seven rows.
TEST(TreeDrag, TheTargetAndPreviewFollowTheDragAndOnlyAStandingTargetIsPlaced)
{
    TreeDragScene s(QString::fromLatin1(kPlaces));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // The visible rows are root 0, a 1, a/1 2, a/2 3, b 4, c 5 and d 6, and indices count the
    // dragged row as still in place. Branch c splits into before, inside and after: 0.1 gives
    // index 5, 0.5 gives 6 at depth 2, and 0.9 gives 6 at depth 1. Leaf b splits at its middle.
    const TargetCase cases[] = {
            {"d", "c", 0.1, "d -> c root before 5", 1, 1},
            {"d", "c", 0.5, "d -> c c inside 6", 1, 2},
            {"d", "c", 0.9, "d -> c root after 6", 1, 1},
            {"d", "b", 0.4, "d -> b root before 4", 1, 1},
            {"d", "b", 0.6, "d -> b root after 5", 1, 1},
            // After an expanded branch: below its last visible row, at the branch's depth.
            {"d", "a", 0.9, "d -> a root after 4", 1, 1},
            // A branch with two shown children opens three rows.
            {"a", "d", 0.1, "a -> d root before 6", 3, 1},
            // A top-level node takes the drop inside in any part of its row.
            {"b", "root", 0.1, "b -> root root inside 1", 1, 1},
            {"b", "root", 0.9, "b -> root root inside 1", 1, 1},
            // Into its own subtree, or onto itself.
            {"a", "a/1", 0.5, "", 0, 0},
            {"a", "a", 0.5, "", 0, 0},
            {"b", "b", 0.9, "", 0, 0},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(std::string(c.dragged) + " over " + c.over + " at " + std::to_string(c.fraction));
        s.clearReports();
        s.dragOver(QString::fromLatin1(c.dragged), QString::fromLatin1(c.over), c.fraction);
        ASSERT_TRUE(s.drag()->dragging());
        const bool stands = *c.placed != '\0';
        EXPECT_EQ(s.drag()->placementTarget().has_value(), stands);
        EXPECT_EQ(s.drag()->previewHeight(), c.previewRows * 32.0);
        // An insertion index of -1 stands for no preview, so it has to be negative exactly when
        // there is no target.
        EXPECT_EQ(s.drag()->insertionIndex() >= 0, stands);
        if (stands) {
            EXPECT_EQ(s.drag()->lineDepth(), c.lineDepth);
            // The line belongs to the row now at the insertion index, which need not be the row
            // under the pointer: dropping after a gives index 4, so b draws it. The table's
            // indices stop at 6, so such a row exists in each standing case.
            const QString lineRow = s.tree()->property("logic").value<TreeState*>()->rows().value(s.drag()->insertionIndex()).node.key;
            EXPECT_TRUE(s.visible(lineRow, "insertionLine"));
            // The line is indented by 18 for each level, so depth 2 starts at 36.
            EXPECT_EQ(s.part(lineRow, "insertionLine")->x(), 18.0 * c.lineDepth);
        }
        s.release();
        EXPECT_EQ(s.reports(), stands ? QStringList{QStringLiteral("place ") + QString::fromLatin1(c.placed)} : QStringList{});
        EXPECT_EQ(s.drag()->insertionIndex(), -1);
        // Hovering the collapsed branch never opened it.
        EXPECT_EQ(s.tree()->property("logic").value<TreeState*>()->count(), 7);
    }
}

// The two vetoes act at different ends. canDrag takes the drag id from the row itself, while
// canPlace is asked about one position on a row and leaves other positions and rows open.
TEST(TreeDrag, CanPlaceAndCanDragVetoTargetsAndRows)
{
    TreeDragScene s(QStringLiteral(R"(%1
        canPlace: (node, target) => !(target.node.key === "c" && target.position === "inside")
        canDrag: (node) => node.key !== "d")").arg(QLatin1String(kPlaces)));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // The refused row is still a drop zone.
    EXPECT_EQ(s.part<DragItemArea>(QStringLiteral("d"), "dragItem")->dragId(), QString());
    EXPECT_EQ(s.part<DropZone>(QStringLiteral("d"), "dropZone")->dragId(), s.drag()->zoneId(QStringLiteral("d")));
    EXPECT_EQ(s.part<DragItemArea>(QStringLiteral("b"), "dragItem")->dragId(), s.drag()->itemId(QStringLiteral("b")));

    // The middle of branch c means inside, the one position canPlace refuses, so neither a target
    // nor a preview may appear.
    s.dragOver(QStringLiteral("b"), QStringLiteral("c"), 0.5);
    EXPECT_FALSE(s.drag()->placementTarget());
    EXPECT_EQ(s.drag()->insertionIndex(), -1);
    EXPECT_FALSE(s.visible(QStringLiteral("c"), "insertionLine"));
    s.release();
    EXPECT_EQ(s.reports(), QStringList{});

    // Row d cannot be dragged but can still receive: the upper half of a leaf means before it, at
    // visible row 6.
    s.dragOver(QStringLiteral("b"), QStringLiteral("d"), 0.1);
    s.release();
    EXPECT_EQ(s.reports(), QStringList{QStringLiteral("place b -> d root before 6")});
}

// The ids, the file drop and the measured zone are checked before and after the rename starts, so
// the later empty values are known to come from the rename.
TEST(TreeDrag, ARowInRenameIsNeitherDraggedNorADropTarget)
{
    TreeDragScene s(QStringLiteral("%1\n%2\nonRename: (node, label) => host.report(\"rename \" + label)")
                            .arg(QLatin1String(kPlaces), QLatin1String(kTakesFiles)));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    auto* area = s.part<DragItemArea>(QStringLiteral("b"), "dragItem");
    EXPECT_EQ(area->dragId(), s.drag()->itemId(QStringLiteral("b")));
    EXPECT_EQ(area->keyboardStep(), 25);
    // Accessible.name is an attached property, so it has to be read through QQmlProperty with the
    // item's QML context, which resolves the name Accessible.
    EXPECT_EQ(QQmlProperty(area, QStringLiteral("Accessible.name"), qmlContext(area)).read().toString(),
              QStringLiteral("README.md"));
    EXPECT_TRUE(s.part(QStringLiteral("b"), "fileDrop")->isEnabled());

    // startRename() takes a visible row index: root 0, a 1, a/1 2, a/2 3, so 4 is b.
    s.tree()->property("logic").value<TreeState*>()->startRename(4);
    s.settle();
    ASSERT_TRUE(s.row(QStringLiteral("b"))->property("inRename").toBool());
    EXPECT_EQ(s.part<DragItemArea>(QStringLiteral("b"), "dragItem")->dragId(), QString());
    EXPECT_EQ(s.part<DropZone>(QStringLiteral("b"), "dropZone")->dragId(), QString());
    EXPECT_FALSE(s.part(QStringLiteral("b"), "fileDrop")->isEnabled());
    // The zone's rectangle must leave the registry as well, because that is where measured zones
    // are looked up.
    EXPECT_FALSE(s.controller()->registry().dropZoneRects().value({s.drag()->zoneId(QStringLiteral("b"))}));
}

TEST(TreeDrag, DropsOverNoZoneOrAnotherTreesIdsCallNothing)
{
    TreeDragScene s(QString::fromLatin1(kPlaces));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.dragOver(QStringLiteral("b"), QStringLiteral("c"), 0.5);
    // The session is copied so that placementFor() can be asked about other ids without moving the
    // pointer. The first call, with c's own zone id, has to succeed; otherwise the refusals after
    // it would prove nothing.
    const CoreDragSession session = *s.controller()->session();
    EXPECT_TRUE(s.drag()->placementFor(session, CoreDragId{s.drag()->zoneId(QStringLiteral("c"))}));
    EXPECT_FALSE(s.drag()->placementFor(session, std::nullopt));
    EXPECT_FALSE(s.drag()->placementFor(session, CoreDragId{QStringLiteral("vx-tree-1:zone:c")}));
    EXPECT_FALSE(s.drag()->placementFor(session, CoreDragId{s.drag()->itemId(QStringLiteral("c"))}));
    EXPECT_FALSE(s.drag()->placementFor(session, CoreDragId{s.drag()->zoneId(QStringLiteral("c/1"))}))
            << "hidden in a collapsed branch";
    EXPECT_TRUE(s.drag()->dragPrefix().startsWith(QStringLiteral("vx-tree-")));

    // Below every row.
    s.controller()->runtime().pointerMove({150, 260});
    s.settle();
    // Seven rows of 32 take 224, or 256 with a one-row gap open, so y 260 lies past them. Leaving
    // the zones must clear the preview that hovering c had opened.
    EXPECT_FALSE(s.controller()->overId());
    EXPECT_EQ(s.drag()->insertionIndex(), -1);
    s.release();
    EXPECT_EQ(s.reports(), QStringList{});
}

TEST(TreeDrag, ATreeDestroyedMidDragCallsNothingAndTakesItsControllerWithIt)
{
    TreeDragScene s(QString::fromLatin1(kPlaces));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.dragOver(QStringLiteral("b"), QStringLiteral("c"), 0.5);
    ASSERT_TRUE(s.drag()->placementTarget());
    // A QPointer turns null when its object is deleted, so it can still be tested after the tree
    // is gone, where a plain pointer would dangle.
    QPointer<DragScopeController> controller = s.controller();

    // Switching the Loader off destroys the tree while the pointer is still down. From here on the
    // tree and drag helpers must not be used; the host lies outside the Loader, so its reports can
    // still be read.
    s.scene.item(QStringLiteral("treeLoader"))->setProperty("active", false);
    // Objects released with deleteLater() wait for an event loop, which this test does not run, so
    // their deletion is carried out here before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.settle();
    EXPECT_FALSE(controller) << "disposed with the tree";
    EXPECT_EQ(s.scene.item(QStringLiteral("varnel.vexa_kit.tree.proxy")), nullptr);
    EXPECT_EQ(s.reports(), QStringList{});
}

// A lazy tree whose own list could scroll, inside a scroll view that can too.
constexpr auto kScrolledTree = R"(
    VexaFlickable {
        objectName: "view"
        width: 300; height: 100
        contentHeight: 300
        Tree {
            objectName: "tree"
            width: 300
            height: 150
            itemExtent: 24
            keyPrefix: "t"
            showRoots: true
            nodes: [{ key: "root", value: "workspace", expanded: true, children: [
                { key: "a", value: "src" }, { key: "b", value: "README.md" }, { key: "c", value: "docs", isBranch: true },
                { key: "d", value: "LICENSE" }, { key: "e", value: "NOTICE" }, { key: "f", value: "CHANGES" },
                { key: "g", value: "AUTHORS" }] }]
            leading: Component { Icon { name: "lucide:file" } }
            onSelect: (node) => {}
            onPlace: (node, target) => {}
        }
    })";

// Both could scroll: the view shows 100 of 300, and the tree's eight rows of 24 need 192 in a
// height of 150. Without room in both, the test could not tell which one the drag picked.
TEST(TreeDrag, NearTheEdgeADragScrollsTheViewAroundTheTreeNotItsOwnList)
{
    ManualAnimationDriver animations;
    KitScene scene(QString::fromLatin1(kScrolledTree));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    for (int i = 0; i < 5 && scene.frames().active(); ++i)
        scene.step(16ms);
    QQuickItem* view = scene.item(QStringLiteral("view"));
    QQuickItem* list = scene.item(QStringLiteral("varnel.vexa_kit.tree.list"));
    auto* drag = scene.item(QStringLiteral("tree"))->property("dragState").value<TreeDragState*>();
    DragScopeController* controller = drag->controller();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->registry().itemRects().value({drag->itemId(QStringLiteral("a"))}));

    // With rows of 24, a spans 24 to 48 and y 36 is its middle. The move to 95 stops 5 short of
    // the view's bottom edge at 100, near enough to start the scrolling.
    controller->runtime().pointerDown({drag->itemId(QStringLiteral("a"))}, {150, 36});
    controller->runtime().pointerMove({150, 95});
    ASSERT_TRUE(scene.find<DragScope>(QStringLiteral("varnel.vexa_kit.tree.dragScope"))->autoScrolling());
    // The scrolling advances with frame time, so the pointer can rest while two frames of 100 ms
    // move the view.
    scene.step(100ms);
    scene.step(100ms);
    EXPECT_GT(view->property("contentY").toDouble(), 0);
    EXPECT_EQ(list->property("contentY").toDouble(), 0);
    controller->runtime().pointerUp();
}

// Desktop drags sent to the window as the platform sends them.
struct FileDrag {
    TreeDragScene& s;
    // Qt's drag events hold a plain pointer to the mime data, so it is kept here, where it
    // outlives each event from enter to drop.
    QMimeData data;

    void enter(const QString& key, double fraction)
    {
        QDragEnterEvent event(s.windowPoint(key, fraction), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&s.scene.window(), &event);
        s.settle();
    }
    void move(const QString& key, double fraction)
    {
        QDragMoveEvent event(s.windowPoint(key, fraction), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&s.scene.window(), &event);
        s.settle();
    }
    void drop(const QString& key, double fraction)
    {
        QDropEvent event(s.windowPoint(key, fraction), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&s.scene.window(), &event);
        s.settle();
    }
    // A leave event carries no position or data, so the tree has to clear its mark from what it
    // remembers.
    void leave()
    {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(&s.scene.window(), &event);
        s.settle();
    }
};

TEST(TreeDrag, DesktopFilesAreDroppedOnRowsWithAPreviewAndWithoutADragScope)
{
    TreeDragScene s(QString::fromLatin1(kTakesFiles));
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // With onFilesPlaced alone there is no controller, so dragOver(), release() and scopePoint()
    // cannot be used in this test. FileDrag goes through the window instead.
    EXPECT_EQ(s.controller(), nullptr);
    EXPECT_EQ(s.scene.find<DragScope>(QStringLiteral("varnel.vexa_kit.tree.dragScope"))->controller(), nullptr);
    EXPECT_EQ(s.part<DragItemArea>(QStringLiteral("b"), "dragItem")->dragId(), QString());
    EXPECT_EQ(s.part<DropZone>(QStringLiteral("b"), "dropZone")->dragId(), QString());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("메모\n");
    file.close();

    FileDrag drag{s, {}};
    // A local file is mixed with a web address and plain text, to show that the latter two are
    // left out of the report.
    drag.data.setUrls({QUrl::fromLocalFile(path), QUrl(QStringLiteral("https://example.com/page"))});
    drag.data.setText(QStringLiteral("some text"));

    // Over a collapsed branch: highlighted, one row's gap below it, the line a level deeper.
    drag.enter(QStringLiteral("c"), 0.5);
    EXPECT_EQ(s.drag()->externalHoverKey(), QStringLiteral("c"));
    EXPECT_TRUE(s.visible(QStringLiteral("c"), "dropHighlight"));
    EXPECT_FALSE(s.visible(QStringLiteral("c"), "dropLine"));
    // Row c is at index 5, and the middle of a branch means inside, so the gap opens at 6. Row d
    // moves down by 32 and c itself stays put.
    EXPECT_EQ(s.drag()->insertionIndex(), 6);
    EXPECT_EQ(s.drag()->previewHeight(), 32);
    EXPECT_EQ(s.drag()->lineDepth(), 2);
    EXPECT_EQ(s.shift(QStringLiteral("d")), 32);
    EXPECT_EQ(s.shift(QStringLiteral("c")), 0);
    s.animations.advance(200);
    s.scene.saveScreenshots(QStringLiteral("tree_file_drop"), s.animations);

    // The target follows the pointer over the same row.
    drag.move(QStringLiteral("c"), 0.05);
    // A fraction of 0.05 falls in c's top quarter and means before it: index 5, at depth 1 under
    // root.
    EXPECT_EQ(s.drag()->insertionIndex(), 5);
    EXPECT_EQ(s.drag()->lineDepth(), 1);

    // Over a leaf the line sits on its top edge, whatever the position.
    drag.move(QStringLiteral("b"), 0.9);
    EXPECT_EQ(s.drag()->externalHoverKey(), QStringLiteral("b"));
    EXPECT_FALSE(s.visible(QStringLiteral("c"), "dropHighlight"));
    EXPECT_TRUE(s.visible(QStringLiteral("b"), "dropLine"));
    EXPECT_EQ(s.part(QStringLiteral("b"), "dropLine")->y(), 0);
    // The line at b's top edge does not decide the drop: 0.9 is in the lower half of the leaf, so
    // the files go after b, at index 5.
    EXPECT_EQ(s.drag()->insertionIndex(), 5);

    // Only the file is passed on.
    drag.drop(QStringLiteral("b"), 0.9);
    EXPECT_EQ(s.reports(), QStringList{QStringLiteral("files notes.txt:text/plain:%1 -> b root after 5").arg(path)});
    EXPECT_EQ(s.drag()->externalHoverKey(), QString());
    EXPECT_EQ(s.drag()->insertionIndex(), -1);
    EXPECT_FALSE(s.visible(QStringLiteral("b"), "dropLine"));

    // A drag that leaves clears its mark; one without files is not taken at all.
    drag.enter(QStringLiteral("a"), 0.5);
    EXPECT_EQ(s.drag()->externalHoverKey(), QStringLiteral("a"));
    drag.leave();
    EXPECT_EQ(s.drag()->externalHoverKey(), QString());
    EXPECT_EQ(s.drag()->insertionIndex(), -1);

    FileDrag noFiles{s, {}};
    noFiles.data.setUrls({QUrl(QStringLiteral("https://example.com/page"))});
    noFiles.data.setText(QStringLiteral("some text"));
    noFiles.enter(QStringLiteral("c"), 0.5);
    // The enter was not taken, yet a drop is still sent. The list was not cleared, so a size of 1
    // means the earlier file drop is still its sole entry.
    EXPECT_EQ(s.drag()->externalHoverKey(), QString());
    noFiles.drop(QStringLiteral("c"), 0.5);
    EXPECT_EQ(s.reports().size(), 1);
}

} // namespace
} // namespace varnel::vexa_kit
