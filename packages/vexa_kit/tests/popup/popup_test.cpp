// The popup panel: its resolved look at scalings 1 and 1.5, a glass panel's shadow outside it and its
// blur from the functional material, no backdrop work behind a transparent panel, the caller's
// limits and gap, the scroll scope, and the view's width between its limits.

#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/popup/popup_style.h"
#include "vexa_kit/scroll/popup_scroll_scope.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/surface/core_surface_recipe.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// The third argument stays false here. A test that needs it true calls resolvePopup itself, as the
// check for a show duration of 0 does.
ResolvedPopup popupIn(const ThemeData& theme, const std::optional<CorePopupStyle>& style = std::nullopt,
                      bool rightToLeft = false)
{
    return resolvePopup(theme, 0, false, rightToLeft, style);
}

// Only the functional surface is replaced, so any difference from the default look comes from the
// glass material and not from other parts of the preset.
ThemeData glassPopupTheme()
{
    return presetLightTheme().copyWith(
            {.functionalSurface = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass).surface});
}

TEST(ResolvePopup, DefaultsAtScalingOneAndOneAndAHalf)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedPopup r = popupIn(theme);
    EXPECT_EQ(r.padding, QMarginsF(16, 16, 16, 16));
    EXPECT_EQ(r.borderRadius.topLeft, 12);
    EXPECT_EQ(r.borderWidth, 1);
    EXPECT_EQ(r.borderColor, surfaceTokenColour(theme, CoreColorTokens::outlineVariant));
    EXPECT_EQ(r.backgroundColor, surfaceTokenColour(theme, CoreColorTokens::surfaceBright));
    EXPECT_EQ(r.foregroundColor, surfaceTokenColour(theme, CoreColorTokens::onSurface));
    EXPECT_EQ(r.minWidth, 128);
    // An unset upper limit resolves to infinity rather than to an empty value, so code that clamps
    // a width needs no special case.
    EXPECT_TRUE(std::isinf(r.maxWidth));
    EXPECT_EQ(r.gap, 0);
    // Asserted rather than expected, because the lines below index the first layer.
    ASSERT_EQ(r.shadows.size(), 1);
    // The whole layer is compared with one built by the toolkit converter, which covers every
    // field at once. The offset is then checked as a plain number, so that a mistake shared with
    // the converter would still show.
    EXPECT_EQ(r.shadows[0], CoreShadowLayersToToolkit::toValue(
                                    CoreShadowLayer{.blurRadius = 40, .inset = false, .offsetX = 0, .offsetY = 16,
                                                    .opacity = 0.125, .spreadRadius = 0},
                                    surfaceTokenColour(theme, CoreColorTokens::shadow)));
    EXPECT_EQ(r.shadows[0].offset, QPointF(0, 16));
    EXPECT_EQ(r.showDuration, std::chrono::milliseconds(150));
    EXPECT_EQ(r.dismissDuration, std::chrono::milliseconds(100));
    EXPECT_FALSE(r.isGlass);
    // With the third argument true the panel appears at once: the 150 ms become 0.
    EXPECT_EQ(resolvePopup(theme, 0, true, false, std::nullopt).showDuration.count(), 0);

    // Lengths are multiplied by the scaling: 16 becomes 24, 128 becomes 192 and the 1 px border
    // becomes 1.5. The radius is the exception and stays at 12.
    const ResolvedPopup large = popupIn(theme.copyWith({.scaling = 1.5}));
    EXPECT_EQ(large.borderRadius.topLeft, 12) << "the radius is not scaled";
    EXPECT_EQ(large.padding, QMarginsF(24, 24, 24, 24));
    EXPECT_EQ(large.minWidth, 192);
    EXPECT_EQ(large.borderWidth, 1.5);
}

TEST(ResolvePopup, AGlassPanelCastsOutsideAndBlursWithTheFunctionalMaterial)
{
    const ThemeData theme = glassPopupTheme();
    const auto token = theme.surfaceFor(CoreSurfaceRole::functional, 0);
    // The expected values below are read through this optional, so an empty one has to end the
    // test here.
    ASSERT_TRUE(token);
    const ResolvedPopup r = popupIn(theme);
    EXPECT_TRUE(r.isGlass);
    // Blur and saturation are compared with the theme's own token instead of fixed numbers, so the
    // test holds when the recipe is retuned.
    EXPECT_EQ(r.surfaceBlur, token->blurRadius);
    EXPECT_EQ(r.surfaceSaturation, token->saturation);
    EXPECT_TRUE(r.sheen.has_value());
    EXPECT_TRUE(r.glassLayer());
    EXPECT_LT(r.backgroundColor.alphaF(), 1) << "the material's opacity";

    PopupStyle style;
    // The QML engine normally calls this once an object's properties are set. An object made in
    // C++ needs the call by hand. With no theme to resolve from, the shadow list must come back
    // empty.
    style.componentComplete();
    EXPECT_TRUE(style.castShadows().shadows.isEmpty()) << "no theme outside any scope";

    // Fully transparent: no blur, sheen or refraction, even on glass.
    CorePopupStyle clear;
    // The top byte is the alpha, so this is white at alpha 0. It is a colour given by the caller,
    // which is not the same as leaving the background unset.
    clear.backgroundColor = CoreColor(0x00ffffff);
    const ResolvedPopup transparent = popupIn(theme, clear);
    // The blur must be absent, not merely zero, and the same holds for the sheen and the
    // refraction. The theme is still glass, so it is the transparent background alone that
    // switches the backdrop work off.
    EXPECT_EQ(transparent.surfaceBlur, std::nullopt);
    EXPECT_EQ(transparent.sheen, std::nullopt);
    EXPECT_EQ(transparent.refraction, std::nullopt);
    EXPECT_FALSE(transparent.glassLayer());
    EXPECT_FALSE(transparent.drawsBackdropPass());
}

TEST(ResolvePopup, TheCallersLimitsGapBorderAndDirectionalPadding)
{
    CorePopupStyle style;
    style.minWidth = 100;
    style.maxWidth = 300;
    style.spacing = 4;
    // Zero is a value of its own here and must not fall back to the default border of 1. It also
    // leaves the decoration without a solid border.
    style.borderWidth = 0;
    // The order is start, top, end, bottom. At scaling 2 this gives 4, 6, 16, 10 from left to
    // right; right to left swaps the sides to 16, 6, 4, 10 and leaves top and bottom alone.
    style.padding = CoreEdgeInsets::directional(2, 3, 8, 5);
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    const ResolvedPopup ltr = popupIn(theme, style);
    EXPECT_EQ(ltr.minWidth, 200);
    EXPECT_EQ(ltr.maxWidth, 600);
    EXPECT_EQ(ltr.gap, 8);
    EXPECT_EQ(ltr.borderWidth, 0);
    EXPECT_FALSE(ltr.decoration().solidBorder());
    EXPECT_EQ(ltr.padding, QMarginsF(4, 6, 16, 10));
    EXPECT_EQ(popupIn(theme, style, true).padding, QMarginsF(16, 6, 4, 10));
}

TEST(PopupScrollScope, FalseWithoutAScopeAndTheNearestOtherwise)
{
    // Parents are declared before their children on the stack, so the children are destroyed
    // first. The other way round a parent would try to delete an item that it does not own on the
    // heap.
    QQuickItem root;
    EXPECT_FALSE(PopupScrollScope::of(&root));
    PopupScrollScope outer(&root);
    outer.setScrolls(true);
    PopupScrollScope inner(&outer);
    QQuickItem leaf(&inner);
    // The inner scope still says false while the outer one says true. The nearest scope decides
    // even when its answer is no; the search does not go on to find a true one.
    EXPECT_FALSE(PopupScrollScope::of(&leaf));
    inner.setScrolls(true);
    EXPECT_TRUE(PopupScrollScope::of(&leaf));
    // The reader is made when the inner scope is already true, so setting true again is no change
    // and must not be signalled.
    PopupScroll reader(&leaf);
    int told = 0;
    QObject::connect(&reader, &PopupScroll::scrollsChanged, [&] { ++told; });
    inner.setScrolls(true);
    EXPECT_EQ(told, 0) << "an equal value notifies nobody";
    inner.setScrolls(false);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(reader.scrolls());
}

TEST(PopupView, AsWideAsItsWidestChildWithinItsLimitsAndScrollingUnderTheScope)
{
    // Padding is 16 on each side and the least width is 128. "narrow" needs 40 + 32 = 72 and is
    // raised to 128; "wide" takes its widest child, 200 + 32 = 232, and stacks to 20 + 20 + 32 =
    // 72. "row" adds widths, 100 + 100 + 32 = 232, and takes the tallest child, 30 + 32 = 62. No
    // gap is added between children.
    KitScene scene(R"(
        Row {
            spacing: 20
            Popup {
                objectName: "narrow"
                Rectangle { implicitWidth: 40; implicitHeight: 20 }
            }
            Popup {
                objectName: "wide"
                Rectangle { implicitWidth: 200; implicitHeight: 20 }
                Rectangle { implicitWidth: 60; implicitHeight: 20 }
            }
            Popup {
                objectName: "row"
                axis: Qt.Horizontal
                Rectangle { implicitWidth: 100; implicitHeight: 20 }
                Rectangle { implicitWidth: 100; implicitHeight: 30 }
            }
            PopupScrollScope {
                scrolls: true
                width: 200; height: 120
                Popup {
                    objectName: "long"
                    height: 120
                    Repeater { model: 10; Rectangle { implicitWidth: 100; implicitHeight: 30 } }
                }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Rendering a frame runs the pending polish first, so sizes that are worked out there have
    // settled before they are read.
    scene.grab();
    EXPECT_EQ(scene.item("narrow")->implicitWidth(), 128);
    EXPECT_EQ(scene.item("narrow")->implicitHeight(), 52);
    EXPECT_EQ(scene.item("wide")->implicitWidth(), 232);
    EXPECT_EQ(scene.item("wide")->implicitHeight(), 72);
    EXPECT_EQ(scene.item("row")->implicitWidth(), 232);
    EXPECT_EQ(scene.item("row")->implicitHeight(), 62);
    QQuickItem* narrowScroll = scene.item("narrow")->findChild<QQuickItem*>("varnel.vexa_kit.popup.scroll");
    // Outside a scroll scope the same inner item exists but does not react to dragging.
    EXPECT_FALSE(narrowScroll->property("interactive").toBool());
    QQuickItem* scroll = scene.item("long")->findChild<QQuickItem*>("varnel.vexa_kit.popup.scroll");
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(scroll->property("interactive").toBool());
    // Ten rows of 30 make 300 of content. The viewport is the panel's 120 less 16 of padding above
    // and below, which is 88, so the padding stays outside the scrolled area.
    EXPECT_EQ(scroll->property("contentHeight").toDouble(), 300);
    EXPECT_EQ(scroll->height(), 88);
}

} // namespace
} // namespace varnel::vexa_kit
