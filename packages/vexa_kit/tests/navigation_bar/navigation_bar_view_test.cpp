// The navigation bar in a window: a flat bar's items capped and centred with the selection in
// colour, a tap reporting the item's index, the scroll compaction following the page's Flickable,
// `always` drawing the bar at its compact scale with folded captions, a lone disabled selected
// item, a glass bar of four items captured mid-drag with the lens up and the bar swelled, and
// side items on their own: the caption folding sideways, the row-end badge in a row with and
// without an end, and a glass rail item whose tooltip shows its hidden label.

#include "vexa_kit/interaction/hover_area.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/navigation_bar/navigation_bar_look.h"
#include "vexa_kit/navigation_bar/navigation_item_look.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/popover/popover_overlay_entry.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/tests/tabs/navigation_test_support.h"
#include "vexa_kit/theme/surface_style_scope.h"
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/tooltip/tooltip_host.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/surface/core_surface_style_id.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using T = vexa_core::CoreColorTokens;

// Holds the items assignment shared by the bars in both scenes. It is a narrow string with Korean
// labels, so it must be decoded as UTF-8 before it goes into a QString.
constexpr auto kEntries = R"(
        items: [
            NavigationBarEntry { label: "홈"; icon: Component { Icon { name: "lucide:house" } } },
            NavigationBarEntry { label: "검색"; icon: Component { Icon { name: "lucide:search" } } },
            NavigationBarEntry { label: "알림"; icon: Component { Icon { name: "lucide:bell" } } },
            NavigationBarEntry { label: "설정"; icon: Component { Icon { name: "lucide:settings" } } }
        ])";

// Builds the scene for the flat tests. QString::arg replaces each occurrence of the lowest
// numbered marker, so the single call fills both bars with the same four entries. Another percent
// sign followed by a digit in the text would be taken for a marker as well.
QString flatScene()
{
    return QStringLiteral(R"(
Column {
    y: 10
    width: 600
    spacing: 12
    property var picks: []
    NavigationBar {
        objectName: "flat"; width: 600; selectedIndex: 1
        %1
        onSelected: index => parent.picks = parent.picks.concat([index])
    }
    NavigationBar {
        objectName: "always"; width: 600; selectedIndex: 0; compact: NavigationBarStyle.Always
        %1
    }
    NavigationBarItem {
        objectName: "lone"; width: 160; mode: NavigationItemStyle.Sidebar; selected: true; label: "잠긴 항목"
        icon: Component { Icon { name: "lucide:lock" } }
    }
    Flickable {
        objectName: "page"; width: 600; height: 60; contentHeight: 600
        Item { objectName: "pageContent"; width: 600; height: 600 }
    }
}
)")
            .arg(QString::fromUtf8(kEntries));
}

// Finds a visual part by its key below an item. Several bars and items in one scene carry the same
// keys, so the item passed in must be narrow enough to make the match the intended one.
QQuickItem* part(QQuickItem* under, const QString& key)
{
    return keyedDescendant(under, key);
}

// Finds a typed object by its object name. It walks the QObject children and not the visual ones,
// because style objects are not drawn items. The first match of both name and type wins, the
// starting item itself is not considered, and the result is null when nothing fits. Inside this
// template T is the parameter and hides the alias for the colour tokens.
template <class T>
T* partAs(QQuickItem* under, const QString& key)
{
    for (QObject* child : under->findChildren<QObject*>()) {
        if (child->objectName() == key)
            if (auto* found = qobject_cast<T*>(child))
                return found;
    }
    return nullptr;
}

class FlatBarScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with a scene that failed to load.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // Rendering once and then draining the event queue lets layout and deferred work finish,
        // so the tests read final geometry.
        scene.grab();
        QCoreApplication::processEvents();
    }
    // Both bars number their items with the same keys, so the search starts from the named bar and
    // not from the scene's root.
    QQuickItem* itemOf(const char* bar, int index)
    {
        return part(scene.item(QString::fromLatin1(bar)), QStringLiteral("varnel.vexa_kit.navigationBar.item.%1").arg(index));
    }

    // Declared before the scene so that it is constructed first and destroyed last. The scene's
    // animations then have this driver for as long as they live, and they move when a test
    // advances it.
    ManualAnimationDriver animations;
    KitScene scene{flatScene(), {}, {640, 420}};
};

TEST_F(FlatBarScene, ItemsAreCappedCentredAndSelectedInColour)
{
    QQuickItem* bar = scene.item(QStringLiteral("flat"));
    auto* style = partAs<NavigationBarStyle>(bar, QStringLiteral("varnel.vexa_kit.navigationBar.style"));
    ASSERT_NE(style, nullptr);
    const NavigationRowLook row = style->row();
    // The bar has 600 - 12 - 12 = 576 of free width, which would give four items 144 each. The cap
    // of 96 applies, so the items take up 384.
    EXPECT_TRUE(row.fitted);
    EXPECT_FALSE(row.track);
    EXPECT_EQ(row.widths, (QList<double>{96, 96, 96, 96}));
    EXPECT_EQ(bar->property("implicitHeight").toDouble(), 64 + 8 + 8) << "item height plus padding";

    QQuickItem* first = itemOf("flat", 0);
    QQuickItem* last = itemOf("flat", 3);
    ASSERT_TRUE(first && last);
    // The 192 px left over are split evenly: the first item starts at 12 + 96 = 108 and the last
    // ends at 492. Both sides of the comparison below therefore come to 96.
    const double left = first->mapToScene({0, 0}).x();
    const double right = last->mapToScene({last->width(), 0}).x();
    EXPECT_DOUBLE_EQ(left - 12 - 0, 600 - 12 - right) << "centred in the row";

    const ThemeData& theme = Theme::of(bar);
    QQuickItem* selectedLabel = part(itemOf("flat", 1), QStringLiteral("varnel.vexa_kit.navigationItem.label"));
    QQuickItem* otherLabel = part(itemOf("flat", 0), QStringLiteral("varnel.vexa_kit.navigationItem.label"));
    EXPECT_EQ(selectedLabel->property("color").value<QColor>(), surfaceTokenColour(theme, T::primary));
    EXPECT_EQ(otherLabel->property("color").value<QColor>(), surfaceTokenColour(theme, T::onSurfaceSubtle));
    // Labels are the caller's text, so they must be drawn literally. With automatic detection, a
    // label that looks like markup would be rendered as rich text.
    EXPECT_EQ(selectedLabel->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(part(bar, QStringLiteral("varnel.vexa_kit.navigationBar.topBorder"))->isVisible());
    scene.saveScreenshots(QStringLiteral("navigation_bar_flat"));
}

TEST_F(FlatBarScene, ATapReportsTheItemsIndex)
{
    QQuickItem* target = itemOf("flat", 2);
    // The centre is mapped to scene coordinates because the pointer events are sent to the window
    // and not to the item.
    const QPointF at = target->mapToScene({target->width() / 2, target->height() / 2});
    sendPointer(scene.window(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    // No button is held any more once the release happens, so the button state passed here is
    // empty.
    sendPointer(scene.window(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    // The handler in the scene appends to the column's list, and that column is the bar's visual
    // parent. A list also shows a double report, which a single stored index would hide.
    const QVariantList picks = scene.item(QStringLiteral("flat"))->parentItem()->property("picks").toList();
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0].toInt(), 2);
}

TEST_F(FlatBarScene, AlwaysCompactDrawsTheBarSmallerWithCaptionsFolded)
{
    QQuickItem* bar = scene.item(QStringLiteral("always"));
    auto* style = partAs<NavigationBarStyle>(bar, QStringLiteral("varnel.vexa_kit.navigationBar.style"));
    ASSERT_NE(style, nullptr);
    // The compacted state and its visible effect are separate: the bar reports itself compacted,
    // but the flat preset's scale is 1, so its captions stay open until a smaller scale is set
    // below.
    EXPECT_TRUE(style->compacted());
    EXPECT_EQ(part(bar, QStringLiteral("varnel.vexa_kit.navigationItem.fold"))->height(),
              part(itemOf("flat", 0), QStringLiteral("varnel.vexa_kit.navigationItem.fold"))->height())
            << "a bar that does not compact keeps its captions";

    style->setStyle(vexa_core::CoreNavigationBarStyle{.compactScale = 0.84});
    // Thirty steps of 16 ms make 480 ms, which is past the 300 ms compact duration, so the scale
    // and the fold have reached their ends when they are read.
    for (int i = 0; i < 30; ++i)
        animations.advance(16);
    QQuickItem* box = part(bar, QStringLiteral("varnel.vexa_kit.navigationBar.compact"));
    // Mapping the rectangle applies the item's transform, so this is the size on screen. The box's
    // own width stays as laid out, because compacting scales the drawing and does not lay the bar
    // out again.
    const QRectF drawn = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    const QRectF laid(box->mapToScene({0, 0}), box->size());
    EXPECT_GT(laid.width(), 0);
    EXPECT_EQ(box->property("shown").toDouble(), 0.84);
    EXPECT_NEAR(drawn.width(), box->width() * 0.84, 0.5);
    EXPECT_EQ(part(bar, QStringLiteral("varnel.vexa_kit.navigationItem.fold"))->property("folded").toBool(), true);
}

TEST_F(FlatBarScene, ALoneItemWithoutAHandlerIsDisabledAndShowsItsDisabledSelection)
{
    QQuickItem* lone = scene.item(QStringLiteral("lone"));
    auto* style = partAs<NavigationItemStyle>(lone, QStringLiteral("varnel.vexa_kit.navigationItem.style"));
    ASSERT_NE(style, nullptr);
    // The scene gives this item no press handler and does not set enabled, so it counts as
    // disabled even though it is selected.
    EXPECT_FALSE(style->value().enabled);
    QQuickItem* box = part(lone, QStringLiteral("varnel.vexa_kit.navigationItem.box"));
    // In sidebar mode a disabled selection still shows a fill, so the selected row can be
    // recognised while it cannot be pressed.
    EXPECT_EQ(box->property("color").value<QColor>(), surfaceTokenColour(Theme::of(lone), T::disabledContainer));
}

TEST_F(FlatBarScene, ScrollingThePageCompactsAndExpandsTheBar)
{
    QQuickItem* bar = scene.item(QStringLiteral("flat"));
    auto* style = partAs<NavigationBarStyle>(bar, QStringLiteral("varnel.vexa_kit.navigationBar.style"));
    QQuickItem* page = scene.item(QStringLiteral("page"));
    style->setCompact(NavigationBarStyle::OnScroll);
    // The observed item is the column, which contains the page but also the bars with their own
    // scrollers. The style therefore has to tell content scrolling from the rest, as the last two
    // checks show.
    style->setScrollObserver(page->parentItem());
    // Setting contentY moves the page at once, without a gesture or elapsed time, so each call is
    // exactly one step of travel.
    const auto scrollTo = [&](double y) { page->setProperty("contentY", y); };
    scrollTo(11);
    // From 0 to 11 is 11 px, one short of the distance that compacts.
    EXPECT_FALSE(style->compacted());
    scrollTo(23);
    EXPECT_TRUE(style->compacted()) << "12 px of travel compacts";
    scrollTo(13);
    // From 23 back to 13 is 10 px, not yet enough to expand. Two more pixels, to 11, make it 12.
    EXPECT_TRUE(style->compacted());
    scrollTo(11);
    EXPECT_FALSE(style->compacted()) << "12 px back expands";
    scrollTo(40);
    EXPECT_TRUE(style->compacted());
    scrollTo(0);
    EXPECT_FALSE(style->compacted()) << "the top resets";
    scrollTo(30);
    // Fatal because the next check proves something only if the bar was compacted before the
    // selection changed.
    ASSERT_TRUE(style->compacted());
    style->setSelectedIndex(2);
    EXPECT_FALSE(style->compacted()) << "a new configuration starts expanded";

    // A Flickable nested in another vertical one is not the page's scrolling.
    EXPECT_TRUE(style->isContentScroll(page));
    // The bar's own scroller has to be turned down, or moving the items inside the bar could
    // compact the bar itself.
    EXPECT_FALSE(style->isContentScroll(part(bar, QStringLiteral("varnel.vexa_kit.navigationBar.scroller"))));
}

TEST(NavigationBarGlass, CapturedMidDragWithTheLensUp)
{
    KitScene scene(QStringLiteral(R"(
Item {
    width: 640; height: 200
    property var picks: []
    NavigationBar {
        objectName: "glass"; x: 100; y: 60; width: 440; selectedIndex: 0
        %1
        onSelected: index => parent.picks = parent.picks.concat([index])
    }
}
)")
                           .arg(QString::fromUtf8(kEntries)),
                   {}, {640, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The style is set on the root item of the window's content, above the scene's own item, so
    // that the bar inherits it.
    QQuickItem* app = scene.window().contentItem()->childItems().first();
    app->setProperty("surfaceStyle", int(vexa_core::CoreSurfaceStyleId::liquidGlass));
    scene.setDark(false); // finishes the cross-fade into the glass theme
    scene.grab();
    QCoreApplication::processEvents();

    QQuickItem* bar = scene.item(QStringLiteral("glass"));
    auto* style = partAs<NavigationBarStyle>(bar, QStringLiteral("varnel.vexa_kit.navigationBar.style"));
    ASSERT_NE(style, nullptr);
    // Both have to hold before a drag means anything: the resolved look asks for a track, and the
    // row has laid one out. Without them the press below would be an ordinary tap.
    ASSERT_TRUE(style->value().bar.glassTrack);
    ASSERT_TRUE(style->row().track);
    auto* track = partAs<GlassNavigationTrack>(bar, QStringLiteral("varnel.vexa_kit.navigationBar.track"));
    ASSERT_NE(track, nullptr);

    QQuickItem* first = part(bar, QStringLiteral("varnel.vexa_kit.navigationBar.item.0"));
    QQuickItem* third = part(bar, QStringLiteral("varnel.vexa_kit.navigationBar.item.2"));
    // Both points are taken before the press, because the bar swells during the drag and the items
    // would then map to other positions.
    const QPointF from = first->mapToScene({first->width() / 2, first->height() / 2});
    const QPointF to = third->mapToScene({third->width() / 2, third->height() / 2});
    sendPointer(scene.window(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Ten equal moves with a frame after each let the lens follow the pointer as in a real drag.
    // The division by 10.0 keeps the fraction from being cut to an integer, and the last move
    // lands exactly on the target.
    for (int i = 1; i <= 10; ++i) {
        sendPointer(scene.window(), QEvent::MouseMove, from + (to - from) * (i / 10.0), Qt::LeftButton);
        scene.step(16ms);
    }
    // Ten more frames, 160 ms with the pointer held still, let the lens catch up with it before
    // anything is measured.
    for (int i = 0; i < 10; ++i)
        scene.step(16ms);
    QCoreApplication::processEvents();

    EXPECT_TRUE(track->dragging());
    // A threshold is used because the activation is animated. More than half shows that the lens
    // is up without depending on the exact shape of the curve.
    EXPECT_GT(track->activation(), 0.5);
    QQuickItem* lens = part(bar, QStringLiteral("vexa-navigation-lens"));
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->isVisible());
    const QPointF lensCentre = lens->mapToScene({lens->width() / 2, lens->height() / 2});
    // The lens may lag by up to 0.3 of an item's width. That is less than half, so it still lies
    // closer to the third item's centre than to a neighbour's.
    EXPECT_NEAR(lensCentre.x(), to.x(), third->width() * 0.3) << "the lens over the grabbed-to item";
    EXPECT_GT(bar->property("swell").value<QObject*>()->property("scale").toDouble(), 1.0);
    // The item under the lens takes the selected look; the one it left does not.
    auto* thirdStyle = partAs<NavigationItemStyle>(third, QStringLiteral("varnel.vexa_kit.navigationItem.style"));
    auto* firstStyle = partAs<NavigationItemStyle>(first, QStringLiteral("varnel.vexa_kit.navigationItem.style"));
    // The button is still down and no pick has been reported, so this selected look comes from the
    // lens position and not from the bar's selected index.
    EXPECT_TRUE(thirdStyle->value().effectivelySelected);
    EXPECT_FALSE(firstStyle->value().effectivelySelected);
    EXPECT_GT(thirdStyle->value().magnification, 1.0);
    scene.saveScreenshots(QStringLiteral("navigation_bar_glass_drag"));

    sendPointer(scene.window(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    const QVariantList picks = bar->parentItem()->property("picks").toList();
    // The drag crossed the second item on its way, yet there is one report, made for the item
    // under the release.
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0].toInt(), 2);
}

} // namespace
} // namespace varnel::vexa_kit

namespace varnel::vexa_kit {
namespace {

TEST(NavigationBarStyle, RowEndBadgeWidthsCostOneChangePerFrame)
{
    // The scheduler holds a pointer to the frame source and the style one to the scheduler.
    // Declared in this order they are destroyed in reverse, so neither pointer dangles.
    ManualFrameSource frames;
    FrameScheduler scheduler(&frames);
    NavigationBarStyle style;
    style.setFrameScheduler(&scheduler);
    int changes = 0;
    QObject::connect(&style, &NavigationBarStyle::rowEndBadgeWidthsChanged, [&changes] { ++changes; });
    style.reportRowEndBadgeWidth(0, 20);
    style.reportRowEndBadgeWidth(1, 28);
    // The second report for item 0 replaces its first one within the same frame. After the tick
    // its width is 24 and the earlier 20 is never announced.
    style.reportRowEndBadgeWidth(0, 24);
    EXPECT_EQ(changes, 0) << "after the frame";
    frames.tick();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(style.rowEndBadgeWidths().value(0), 24);
    EXPECT_EQ(style.rowEndBadgeWidths().value(1), 28);
    // Equal to the stored 28, so the next tick has nothing to announce and the counter stays at 1.
    style.reportRowEndBadgeWidth(1, 28);
    frames.tick();
    EXPECT_EQ(changes, 1) << "an unchanged width costs nothing";
}

// The rows come in pairs that differ in one property, unboundedRow for the first pair and
// captionFolded for the second, so a measured difference can be put down to that property. The
// empty onPressed handlers keep the items enabled, since an item without one counts as disabled.
constexpr auto kSideItems = R"(
Column {
    x: 20; y: 20
    width: 300
    spacing: 8
    NavigationBarItem {
        objectName: "bounded"; width: 300; mode: NavigationItemStyle.Sidebar; label: "받은 편지함"; onPressed: {}
        icon: Component { Icon { name: "lucide:inbox" } }
        badge: Component { Badge { form: BadgeStyle.Count; size: BadgeStyle.Sm; label: "12" } }
    }
    NavigationBarItem {
        objectName: "unbounded"; width: 300; mode: NavigationItemStyle.Sidebar; label: "받은 편지함"; onPressed: {}
        unboundedRow: true
        icon: Component { Icon { name: "lucide:inbox" } }
        badge: Component { Badge { form: BadgeStyle.Count; size: BadgeStyle.Sm; label: "12" } }
    }
    NavigationBarItem {
        objectName: "open"; width: 300; mode: NavigationItemStyle.Sidebar; label: "보관함"; onPressed: {}
        captionFolded: false
        icon: Component { Icon { name: "lucide:bell" } }
    }
    NavigationBarItem {
        objectName: "folded"; width: 300; mode: NavigationItemStyle.Sidebar; label: "보관함"; onPressed: {}
        captionFolded: true
        icon: Component { Icon { name: "lucide:bell" } }
    }
    NavigationBarItem {
        objectName: "rail"; mode: NavigationItemStyle.Rail; label: "검색"; onPressed: {}
        icon: Component { Icon { name: "lucide:search" } }
    }
}
)";

class SideItemScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        QCoreApplication::processEvents();
        // Runs 480 ms of animation so that folds and fades are at rest, and the grab after it lays
        // out and draws the settled state.
        for (int i = 0; i < 30; ++i)
            animations.advance(16);
        scene.grab();
    }
    // Each item in this scene uses the same part keys, so a part is looked up below its named
    // item.
    QQuickItem* partOf(const char* item, const char* key)
    {
        return part(scene.item(QString::fromLatin1(item)), QString::fromLatin1(key));
    }
    // Edges are compared in scene coordinates, because the badge, the label and the box do not
    // share a parent.
    static double sceneLeft(QQuickItem* item) { return item->mapToScene({0, 0}).x(); }
    static double sceneRight(QQuickItem* item) { return item->mapToScene({item->width(), 0}).x(); }

    ManualAnimationDriver animations;
    KitScene scene{QString::fromUtf8(kSideItems), {}, {400, 360}};
};

TEST_F(SideItemScene, ARowEndBadgeTakesTheFarEndOnlyInARowWithAnEnd)
{
    QQuickItem* bounded = scene.item(QStringLiteral("bounded"));
    QQuickItem* boundedBadge = partOf("bounded", "varnel.vexa_kit.navigationItem.rowEndBadge");
    QQuickItem* boundedBox = partOf("bounded", "varnel.vexa_kit.navigationItem.box");
    ASSERT_TRUE(bounded && boundedBadge && boundedBox);
    auto* look = partAs<NavigationItemStyle>(bounded, QStringLiteral("varnel.vexa_kit.navigationItem.style"));
    ASSERT_NE(look, nullptr);
    // The same look also serves the unbounded row further down. The two items are declared alike
    // apart from unboundedRow, so the gap is taken to be the same.
    const NavigationItemLook v = look->value();
    EXPECT_NEAR(sceneRight(boundedBadge), sceneRight(boundedBox) - v.paddingRight, 0.5) << "badge at the row end";

    // (The stacked column keeps a label of the same key, hidden, so look inside the fold.)
    QQuickItem* label = part(partOf("unbounded", "varnel.vexa_kit.navigationItem.sideFold"),
                             QStringLiteral("varnel.vexa_kit.navigationItem.label"));
    QQuickItem* badge = partOf("unbounded", "varnel.vexa_kit.navigationItem.rowEndBadge");
    ASSERT_TRUE(label && badge);
    // A width equal to the implicit one shows that the label was not stretched. In the bounded row
    // the free width is what pushes the badge to the far end.
    EXPECT_DOUBLE_EQ(label->width(), label->implicitWidth()) << "the label keeps its own width";
    EXPECT_NEAR(sceneLeft(badge), sceneRight(label) + v.gap, 0.5) << "the badge follows the label";
    // Both rows are 300 px wide, so this margin of 50 px shows that the badge really stopped at
    // the label and did not end up near the far edge by chance.
    EXPECT_LT(sceneRight(badge), sceneRight(boundedBadge) - 50);
}

TEST_F(SideItemScene, ASideCaptionFoldsSidewaysTowardTheIcon)
{
    QQuickItem* open = partOf("open", "varnel.vexa_kit.navigationItem.sideFold");
    QQuickItem* folded = partOf("folded", "varnel.vexa_kit.navigationItem.sideFold");
    ASSERT_TRUE(open && folded);
    EXPECT_GT(open->width(), 200) << "an open caption fills the free width";
    // Without the clip, the label would stick out of the fold while the width shrinks.
    EXPECT_TRUE(open->clip());
    // An exact zero is safe to expect because the fixture has already run the animations to their
    // end.
    EXPECT_DOUBLE_EQ(folded->width(), 0);
    EXPECT_DOUBLE_EQ(part(folded, QStringLiteral("varnel.vexa_kit.navigationItem.label"))->opacity(), 0);
    EXPECT_DOUBLE_EQ(part(open, QStringLiteral("varnel.vexa_kit.navigationItem.label"))->opacity(), 1);
    const double openHeight = scene.item(QStringLiteral("open"))->height();
    EXPECT_DOUBLE_EQ(scene.item(QStringLiteral("folded"))->height(), openHeight) << "a side fold keeps the height";

    // Opened again, it unfolds from the icon's side to the open caption's place.
    scene.item(QStringLiteral("folded"))->setProperty("captionFolded", false);
    for (int i = 0; i < 30; ++i)
        animations.advance(16);
    EXPECT_DOUBLE_EQ(folded->width(), open->width());
    // The left edges must agree as well as the widths. A fold anchored at its far end could have
    // the right width and still stand in the wrong place.
    EXPECT_DOUBLE_EQ(sceneLeft(folded), sceneLeft(open)) << "the fold's start stays by the icon";
}

TEST_F(SideItemScene, AGlassRailTooltipShowsTheHiddenLabelAsItsOwnText)
{
    QQuickItem* app = scene.window().contentItem()->childItems().first();
    app->setProperty("surfaceStyle", int(vexa_core::CoreSurfaceStyleId::liquidGlass));
    scene.setDark(false);
    scene.grab();
    QQuickItem* rail = scene.item(QStringLiteral("rail"));
    auto* look = partAs<NavigationItemStyle>(rail, QStringLiteral("varnel.vexa_kit.navigationItem.style"));
    ASSERT_NE(look, nullptr);
    ASSERT_FALSE(look->value().labelVisible);
    // This flag decides that the bubble shows the label as a text of its own, so the checks below
    // would have nothing to find without it.
    ASSERT_TRUE(look->value().tooltipShowsLabel);

    auto* host = rail->findChild<TooltipHost*>();
    ASSERT_NE(host, nullptr);
    // Hover is entered through the controller, so the test needs no pointer position and does not
    // depend on where the rail item was laid out.
    host->findChild<HoverArea*>()->controller().enter();
    // The tooltip opens after a delay, so time has to pass before there is a handle to look at.
    scene.time().advance(150ms);
    ASSERT_NE(host->handle(), nullptr);
    EXPECT_NE(host->content(), nullptr);
    // The opened bubble needs frames of its own to be laid out and drawn before its content is
    // read and captured.
    for (int frame = 0; frame < 3; ++frame) {
        scene.step(150ms);
        scene.grab();
    }
    // The bubble lives in an overlay and not below the rail item, so it is reached through the
    // tooltip's handle.
    QQuickItem* bubble = host->handle()->entry()->content();
    auto* text = bubble->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.navigationItem.tooltipLabel"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("검색"));
    EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    // The plain message part exists in the bubble too. It has to be hidden, or the tooltip would
    // show two texts.
    EXPECT_FALSE(bubble->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.tooltip.message"))->isVisible());
    scene.saveScreenshots(QStringLiteral("navigation_item_side"));
}

} // namespace
} // namespace varnel::vexa_kit
