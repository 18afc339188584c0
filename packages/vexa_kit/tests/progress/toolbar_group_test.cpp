// The toolbar group's capsule: its default pill style on flat and glass themes under a caller's
// style, and in a scene the actions in a row on the popup panel, or nothing at all without actions.
// Saved as screenshots/toolbar_group-light.png and -dark.png.

#include "vexa_kit/progress/toolbar_group_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include <gtest/gtest.h>
#include <limits>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Put on the light preset as its functional surface, this takes the resolver down its glass path;
// the unchanged preset resolves as flat. The view tests further down set no surface and show the
// flat padding of 4.
const CoreSurfaceToken kToolbarGlass{.type = SurfaceType::glass, .opacity = {.light = 0.7, .dark = 0.4}};

TEST(ToolbarGroupResolver, APillPaddedBy4OrTightAndShadowedOnGlassUnderTheCallersStyle)
{
    // A radius far above half the height of any toolbar here, so the corners meet in round ends.
    const CoreBorderRadius pill{9999, 9999, 9999, 9999};
    const ResolvedToolbarGroup flat = resolveToolbarGroup(presetLightTheme(), std::nullopt);
    EXPECT_FALSE(flat.glass);
    // A minimum of zero and an infinite maximum leave the width to the actions alone.
    EXPECT_EQ(flat.popupStyle, (CorePopupStyle{.padding = CoreEdgeInsets(4, 4, 4, 4),
                                               .borderRadius = pill,
                                               .minWidth = 0,
                                               .maxWidth = std::numeric_limits<double>::infinity(),
                                               .spacing = 0}));

    const ThemeData glassTheme = presetLightTheme().copyWith({.functionalSurface = std::optional(kToolbarGlass)});
    const ResolvedToolbarGroup glass = resolveToolbarGroup(glassTheme, std::nullopt);
    EXPECT_TRUE(glass.glass);
    // Glass drops the padding and border and takes the cast shadows in their place.
    EXPECT_EQ(glass.popupStyle.padding, CoreEdgeInsets());
    EXPECT_EQ(glass.popupStyle.borderWidth, 0);
    EXPECT_EQ(glass.popupStyle.boxShadow, toolbarGroupCastShadows());
    EXPECT_EQ(glass.popupStyle.boxShadow->size(), 2);

    // The caller's style is merged field by field over the glass defaults: its padding of 2
    // replaces the glass zero, while the radius and shadows it leaves unset come through.
    const ResolvedToolbarGroup styled =
            resolveToolbarGroup(glassTheme, CorePopupStyle{.padding = CoreEdgeInsets(2, 2, 2, 2), .spacing = 6});
    EXPECT_EQ(styled.popupStyle.padding, CoreEdgeInsets(2, 2, 2, 2)) << "the caller's field wins";
    EXPECT_EQ(styled.popupStyle.spacing, 6);
    EXPECT_EQ(styled.popupStyle.borderRadius, pill) << "an unset field keeps the default";
    EXPECT_EQ(styled.popupStyle.boxShadow, toolbarGroupCastShadows());
}

TEST(ToolbarGroupView, ItsActionsSitInARowOnThePanelAndNoActionsTakeNoSpace)
{
    KitScene scene(R"(
        Column {
            spacing: 8
            ToolbarGroupSurface {
                objectName: "none"
            }
            ToolbarGroupSurface {
                objectName: "three"
                Rectangle { objectName: "first"; width: 24; height: 24 }
                Rectangle { objectName: "second"; width: 24; height: 24 }
                Rectangle { objectName: "third"; width: 24; height: 20 }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* none = scene.item("none");
    // An empty group must not fall back to its padding, which would leave a capsule of 8 by 8.
    EXPECT_EQ(QSizeF(none->width(), none->height()), QSizeF(0, 0));
    EXPECT_FALSE(none->findChild<QQuickItem*>("varnel.vexa_kit.toolbarGroup.panel")->isVisible());

    QQuickItem* three = scene.item("three");
    // The padding adds 4 on each side, so the group is 80 wide and 32 high. The tallest action
    // sets the height, so the third one's 20 does not count.
    EXPECT_EQ(QSizeF(three->width(), three->height()), QSizeF(3 * 24 + 8, 24 + 8));
    QQuickItem* panel = three->findChild<QQuickItem*>("varnel.vexa_kit.toolbarGroup.panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    // Positions are taken relative to the group, so they include its padding but not its place in
    // the column.
    const auto at = [&](const char* key) { return scene.item(key)->mapToItem(three, QPointF()); };
    EXPECT_EQ(at("first"), QPointF(4, 4));
    EXPECT_EQ(at("second"), QPointF(28, 4));
    // The third starts after the padding and two actions: 4 + 24 + 24 = 52.
    EXPECT_EQ(at("third").x(), 52);

    auto* look = three->findChild<ToolbarGroupStyle*>("varnel.vexa_kit.toolbarGroup.style");
    ASSERT_TRUE(look);
    // The style changes on the live object, and the scene is grabbed again before measuring.
    // Without padding the group is 72 plus two gaps of 6, 84 wide, and the second action moves to
    // 24 + 6 = 30.
    look->setStyle(CorePopupStyle{.padding = CoreEdgeInsets(0, 0, 0, 0), .spacing = 6});
    scene.grab();
    EXPECT_EQ(QSizeF(three->width(), three->height()), QSizeF(3 * 24 + 2 * 6, 24));
    EXPECT_EQ(at("second"), QPointF(30, 0));
}

// The empty group in the middle has no size, so the outer row leaves it out and puts one gap of 16
// between its neighbours. The first group gets its actions from a Repeater, so they are created by
// a model instead of being written out.
TEST(ToolbarGroupView, Screenshots)
{
    KitScene scene(R"(
        Row {
            x: 16; y: 16; spacing: 16
            ToolbarGroupSurface {
                Repeater { model: 3; Rectangle { width: 28; height: 28; radius: 14; color: "#4a7bd0" } }
            }
            ToolbarGroupSurface {}
            ToolbarGroupSurface {
                Rectangle { width: 28; height: 28; radius: 14; color: "#d04a7b" }
            }
        })",
                   {}, {240, 64});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.saveScreenshots(QStringLiteral("toolbar_group"));
}

} // namespace
} // namespace varnel::vexa_kit
