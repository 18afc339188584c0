// The listing row and the panel header in a scene: which cell takes the room left, the gaps and
// padding, and the panel header's action beside or below its title.

#include "vexa_kit/layout_surface/listing_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/preset_themes.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Three rows cover the choice of the filling cell: none marked, the third marked, and a single
// cell. All are 400 wide, so each expected width is 400 less the other cells and the gaps.
TEST(ListRowView, TheSecondCellFillsWhenNoneAsksAndCellsAre12Apart)
{
    KitScene scene(R"(
        Column {
            width: 400
            ListRow {
                objectName: "auto"; width: 400
                ListCol { objectName: "a1"; Rectangle { width: 40; height: 20 } }
                ListCol { objectName: "a2"; Rectangle { width: 40; height: 20 } }
                ListCol { objectName: "a3"; Rectangle { width: 40; height: 30 } }
            }
            ListRow {
                objectName: "chosen"; width: 400
                ListCol { objectName: "c1"; Rectangle { width: 40; height: 20 } }
                ListCol { objectName: "c2"; Rectangle { width: 40; height: 20 } }
                ListCol { objectName: "c3"; expanded: true; Rectangle { width: 40; height: 20 } }
            }
            ListRow {
                objectName: "single"; width: 400
                ListCol { objectName: "s1"; Rectangle { width: 40; height: 20 } }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The sizes and positions below are read only after this grab.
    scene.grab();
    EXPECT_EQ(scene.item("a1")->width(), 40);
    // 296 is left for the second cell. No horizontal padding is subtracted, so the row's 12 of
    // padding applies above and below only.
    EXPECT_EQ(scene.item("a2")->width(), 400 - 40 - 40 - 2 * 12);
    EXPECT_EQ(scene.item("a3")->x() - (scene.item("a2")->x() + scene.item("a2")->width()), 12);
    EXPECT_EQ(scene.item("auto")->height(), 30 + 2 * 12) << "12 above and below the tallest cell";
    // The first cell is 20 high in a line of 30, so centring adds 5 to the top padding of 12.
    // Mapping into the row makes the result independent of the items between them.
    EXPECT_EQ(scene.item("a1")->mapToItem(scene.item("auto"), QPointF()).y(), 12 + 5) << "cells centred across";

    // Marking the third cell takes the role from the second, which falls back to its content's 40,
    // while the third grows to 296.
    EXPECT_EQ(scene.item("c2")->width(), 40);
    EXPECT_EQ(scene.item("c3")->width(), 400 - 80 - 24);
    EXPECT_EQ(scene.item("s1")->width(), 40) << "a lone cell does not expand";
}

// The title needs 128, the gap 8 and the action 100, so 236 is the least width for one line. The
// two headers are 300 and 235, the second being one short.
TEST(PanelHeaderView, AnActionThatLeavesTheTitleTooNarrowGoesBelow)
{
    KitScene scene(R"(
        Column {
            spacing: 8
            PanelHeader {
                objectName: "wide"; width: 300; title: "최근 세션"
                action: Component { Rectangle { implicitWidth: 100; implicitHeight: 24 } }
            }
            PanelHeader {
                objectName: "narrow"; width: 235; title: "최근 세션"
                action: Component { Rectangle { implicitWidth: 100; implicitHeight: 24 } }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Looks a header up by its objectName and then a descendant by the kit's prefixed name.
    // findChild returns null when no name matches, so the suffix must be one the header really
    // sets.
    const auto part = [&](const char* key, const char* name) {
        return scene.item(QLatin1String(key))->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.panelHeader.") + QLatin1String(name));
    };
    EXPECT_FALSE(part("wide", "line")->property("wraps").toBool());
    // The action is pushed to the far edge, 300 - 100, rather than placed right after the title
    // text.
    EXPECT_EQ(part("wide", "action")->x(), 200);
    EXPECT_TRUE(part("narrow", "line")->property("wraps").toBool()) << "235 < 128 + 8 + 100";
    // The heading's height depends on the font, so the expected y is taken from the laid-out
    // heading plus the 8 between the two lines.
    EXPECT_EQ(part("narrow", "action")->y(), part("narrow", "heading")->height() + 8);
    EXPECT_EQ(scene.item("narrow")->height(), part("narrow", "line")->height() + 8) << "8 below";

    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(part("wide", "heading"));
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    // The scene sets no heading level, so this is the default for a panel header.
    EXPECT_EQ(part("wide", "heading")->property("headingLevel").toInt(), 2);
    // The minimum follows the theme's scaling: 128 x 2 = 256. The wrap point therefore moves with
    // it.
    EXPECT_EQ(resolvePanelHeader(presetLightTheme().copyWith({.scaling = 2})).minTitleWidth, 256);
}

TEST(ListingGallery, RowsAndPanelHeaders)
{
    // Declared before the scene, so it is destroyed after it; locals go in reverse order.
    ManualAnimationDriver animations;
    // In the 180-wide header the button stays beside the title only if it is at most 180 - 128 - 8
    // = 44 wide. The 480-wide one leaves it 344.
    KitScene scene(R"(
        Column {
            x: 16; y: 16; width: 480; spacing: 16
            PanelHeader {
                width: 480; title: "최근 세션"
                action: Component { Button { text: "모두 보기"; variant: ButtonStyle.Ghost; size: ButtonStyle.Sm; onPressed: {} } }
            }
            PanelHeader {
                width: 180; title: "최근 세션"
                action: Component { Button { text: "모두 보기"; variant: ButtonStyle.Ghost; size: ButtonStyle.Sm; onPressed: {} } }
            }
            ListRow {
                width: 480
                ListCol { WrappedText { text: "#12" } }
                ListCol { WrappedText { text: "Fix the login redirect" } }
                ListCol { Badge { label: "Running" } }
            }
        })",
                   {}, {520, 280});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.saveScreenshots(QStringLiteral("listing_gallery"), animations);
    // Warnings are collected after the screenshots, so those raised while taking them count too.
    // ADD_FAILURE does not stop the test, so each warning is reported.
    for (const QString& warning : scene.takeWarnings())
        ADD_FAILURE() << warning.toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
