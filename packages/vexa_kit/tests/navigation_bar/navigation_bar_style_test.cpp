// The navigation bar's resolver: a flat bar, a glass bar and rail under the glass recipe, a sidebar,
// reduced motion, the caller's style over the glass preset, scaling, and the tables' rows.

#include "base/failures.h"
#include "vexa_kit/button/button_resolver.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/navigation_bar/navigation_bar_style.h"
#include "vexa_kit/navigation_bar/navigation_bar_tables.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/theme/apply_surface_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;
using T = CoreColorTokens;
using Mode = CoreNavigationBarMode;
using Indicator = CoreNavigationSelectionIndicator;

// Applies the liquid glass recipe to the light preset and returns the result by value, so each
// caller keeps its own theme. Expected colours have to be resolved against this same theme, not
// against the plain light preset.
ThemeData glassBarTheme()
{
    return applySurfaceStyle(presetLightTheme(), false, CoreBreakpointTier::desktop, 1, CoreSurfaceStyleId::liquidGlass);
}

// Puts the arguments in the order the tests vary them and hands them to the resolver, which takes
// place and indicator before mode and style. An absent indicator leaves the choice to the mode,
// and an absent style leaves the presets untouched.
ResolvedNavigationBar barIn(const ThemeData& theme, Mode mode = Mode::bar,
                            const std::optional<CoreNavigationBarStyle>& style = std::nullopt,
                            NavigationBarPlace place = {}, std::optional<Indicator> indicator = std::nullopt)
{
    return resolveNavigationBar(theme, place, indicator, mode, style);
}

// Resolves an expected colour through the theme under test, so a check pins which token and
// opacity the resolver picked and not a literal RGB value.
QColor tokenIn(const ThemeData& theme, const CoreColorToken& token, double opacity = 1)
{
    return surfaceTokenColour(theme, token, opacity);
}

TEST(ResolveNavigationBar, FlatBarWithoutStyle)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedNavigationBar r = barIn(theme, Mode::bar, std::nullopt, {.windowBottomPadding = 20});
    EXPECT_FALSE(r.glassSurface);
    EXPECT_FALSE(r.glassTrack);
    EXPECT_EQ(r.backgroundColor, tokenIn(theme, T::surface));
    // The bottom is the bar's own 8 plus the window's 20, which gives 28. The other three sides
    // keep the preset's 12 and 8.
    EXPECT_EQ(r.padding, QMarginsF(12, 8, 12, 28)) << "the window's bottom padding joins the bar's";
    EXPECT_EQ(r.margin, QMarginsF());
    EXPECT_EQ(r.borderRadius, ToolkitBorderRadius{});
    // This has to be fatal, because the next check dereferences the optional.
    ASSERT_TRUE(r.topBorder.has_value());
    // The parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the initializer would split the macro's arguments.
    EXPECT_EQ(*r.topBorder, (NavigationBarEdge{tokenIn(theme, T::outlineSubtle), 1}));
    EXPECT_FALSE(r.sideBorder.has_value());
    EXPECT_EQ(r.itemSpacing, 0);
    EXPECT_EQ(r.itemHeight, 64);
    EXPECT_EQ(r.itemMaxWidth, 96);
    EXPECT_EQ(r.itemPadding, QMarginsF(4, 6, 4, 6));
    EXPECT_EQ(r.iconPadding, QMarginsF(12, 2, 12, 2));
    EXPECT_EQ(r.iconSize, 24);
    EXPECT_EQ(r.iconLabelGap, 4);
    EXPECT_EQ(r.touchTargetSize, 48);
    // The color indicator: a transparent pill, the selection in "primary".
    EXPECT_EQ(r.indicatorColor.alpha(), 0);
    EXPECT_EQ(r.selectedLabelStyle.color, tokenIn(theme, T::primary));
    EXPECT_EQ(r.selectedLabelStyle.fontWeight, 700);
    EXPECT_EQ(r.selectedIconColor, tokenIn(theme, T::primary));
    EXPECT_EQ(r.iconColor, tokenIn(theme, T::onSurfaceSubtle));
    EXPECT_EQ(r.labelStyle.color, tokenIn(theme, T::onSurfaceSubtle));
    EXPECT_EQ(r.hoverContentColor, tokenIn(theme, T::onSurface));
    EXPECT_EQ(r.hoverLabelStyle.color, tokenIn(theme, T::onSurface));
    EXPECT_EQ(r.hoverColor, r.backgroundColor) << "the color indicator has no hover layer";
    // The focus layer is the on-surface colour at 0.08 over the bar's background. The resting pill
    // is transparent, so the bar's background is the base of the blend.
    EXPECT_EQ(r.focusColor, blendStateLayer(tokenIn(theme, T::onSurface), 0.08, r.backgroundColor));
    EXPECT_EQ(r.restingColor.alpha(), 0);
    EXPECT_EQ(r.disabledSelectedColor, r.restingColor) << "a transparent row colour falls back to resting";
    EXPECT_EQ(r.markColor, tokenIn(theme, T::primary));
    EXPECT_EQ(r.markSize, 4);
    EXPECT_EQ(r.stateDuration, 150ms);
    // A scale of 1 means the bar has nothing to shrink to, so the compacts flag on the next line
    // is false. The glass bar's 0.84 turns it on.
    EXPECT_EQ(r.compactScale, 1);
    EXPECT_FALSE(r.compacts);
    EXPECT_EQ(r.compactDuration, 300ms);
    EXPECT_FALSE(r.lensRefraction.has_value());
    EXPECT_EQ(r.clickableStyle.disabledOpacity, 1);
    EXPECT_EQ(r.sectionLabelStyle.fontWeight, 600);
    EXPECT_EQ(r.sectionLabelPadding, QMarginsF(10, 18, 10, 6));
}

TEST(ResolveNavigationBar, GlassBarUnderTheGlassRecipe)
{
    const ThemeData theme = glassBarTheme();
    // The refraction checks at the end depend on the recipe supplying one, so a theme without it
    // stops the test here instead of failing there with a confusing message.
    ASSERT_TRUE(theme.surfaceRefraction().has_value());
    const ResolvedNavigationBar r = barIn(theme, Mode::bar, std::nullopt, {.windowBottomPadding = 20});
    EXPECT_TRUE(r.glassSurface);
    EXPECT_TRUE(r.glassTrack);
    EXPECT_EQ(r.borderRadius.topLeft, 9999);
    EXPECT_EQ(r.borderRadius.bottomRight, 9999);
    EXPECT_EQ(r.margin, QMarginsF(8, 8, 8, 8));
    // The place still passes 20 for the window, yet the bottom stays at 4, whereas the flat bar
    // adds the same 20 to its padding.
    EXPECT_EQ(r.padding, QMarginsF(4, 4, 4, 4)) << "a floating glass bar leaves the inset to its margin";
    EXPECT_FALSE(r.topBorder.has_value());
    EXPECT_FALSE(r.sideBorder.has_value());
    EXPECT_EQ(r.itemHeight, 48);
    // Glass items have no width cap, in contrast to the flat bar's 96.
    EXPECT_TRUE(std::isinf(r.itemMaxWidth));
    EXPECT_EQ(r.itemBorderRadius.topLeft, 9999);
    EXPECT_EQ(r.indicatorColor, tokenIn(theme, T::shadow, 0.2));
    EXPECT_EQ(r.compactScale, 0.84);
    EXPECT_TRUE(r.compacts);
    // The duration is 954.687 ms, not a whole number of milliseconds, so it is written in
    // microseconds to compare exactly.
    EXPECT_EQ(r.stateDuration, 954687us);
    EXPECT_EQ(r.selectedLabelStyle.color, tokenIn(theme, T::primary));
    EXPECT_EQ(r.glassSelectedIconColor, tokenIn(theme, T::primary));
    EXPECT_EQ(r.clickableStyle.borderRadius->topLeft, 9999);

    // The surface is looked up the way a consumer would, by role, so the fill, blur and saturation
    // below are compared with the recipe itself and follow it when its values change.
    const auto surface = theme.surfaceFor(CoreSurfaceRole::functional, 0);
    ASSERT_TRUE(surface.has_value());
    // The fill keeps the same surface token as the flat bar. What changes is its opacity, which is
    // derived from the recipe's surface in this theme.
    EXPECT_EQ(r.backgroundColor, tokenIn(theme, T::surface, CoreSurfaceTokenOpacityIn::opacityIn(*surface, theme)));
    EXPECT_EQ(r.blurRadius, surface->blurRadius);
    EXPECT_EQ(r.saturation, surface->saturation);
    EXPECT_TRUE(r.backdropBrightness.has_value());
    EXPECT_EQ(r.surfaceRefraction, (CoreSurfaceRefraction{.bezel = 0.12, .strength = 0.08, .refractiveIndex = 1.5}));
    // The lens shares the surface's bezel and refractive index, but has twice the strength, 0.16
    // against 0.08, and adds dispersion and a lens amount.
    EXPECT_EQ(r.lensRefraction, (CoreSurfaceRefraction{.bezel = 0.12, .strength = 0.16, .refractiveIndex = 1.5,
                                                       .dispersion = 0.3, .lens = 0.12}));
}

TEST(ResolveNavigationBar, GlassRailTakesItsOwnPreset)
{
    const ResolvedNavigationBar r = barIn(glassBarTheme(), Mode::rail);
    EXPECT_TRUE(r.glassTrack);
    EXPECT_EQ(r.itemSpacing, 4);
    EXPECT_EQ(r.iconOnlyItemWidth, 40);
    EXPECT_EQ(r.iconOnlyItemHeight, 48) << "the icon-only height follows the item height";
    EXPECT_EQ(r.iconPadding, QMarginsF(4, 2, 4, 2));
    EXPECT_TRUE(std::isinf(r.itemMaxWidth));
    // The rail does not take over the glass bar's 0.84, so it never shrinks.
    EXPECT_EQ(r.compactScale, 1);
    EXPECT_EQ(r.indicatorColor, tokenIn(glassBarTheme(), T::shadow, 0.2)) << "color indicator on a glass track";
}

TEST(ResolveNavigationBar, SidebarFillsTheSelectedRow)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedNavigationBar r = barIn(theme, Mode::sidebar);
    EXPECT_EQ(r.backgroundColor, tokenIn(theme, T::surfaceContainerLow)) << "the variant's fill";
    EXPECT_EQ(r.indicatorColor, tokenIn(theme, T::surfaceContainerHigh));
    EXPECT_EQ(r.itemHeight, 40);
    EXPECT_EQ(r.iconSize, 20);
    EXPECT_EQ(r.iconLabelGap, 10);
    EXPECT_EQ(r.itemSpacing, 2);
    EXPECT_EQ(r.padding, QMarginsF(12, 16, 12, 16));
    EXPECT_EQ(r.itemPadding, QMarginsF(12, 10, 12, 10));
    // The expected size comes from converting the label token with the same theme, so this pins
    // the token and not a number of pixels.
    EXPECT_EQ(r.labelStyle.fontSize, CoreTextStyleToToolkit::toValue(
                                             CoreTextStyle{.role = CoreTextStyleToken::labelLarge}, theme).fontSize);
    // The edge of a sidebar is on its side, where a flat bar has it on top. The two checks
    // together pin that it has just the one.
    ASSERT_TRUE(r.sideBorder.has_value());
    EXPECT_FALSE(r.topBorder.has_value());
    EXPECT_FALSE(r.hoverContentColor.has_value());
    EXPECT_EQ(r.hoverColor, blendStateLayer(tokenIn(theme, T::onSurface), 0.03, r.backgroundColor));
    // Two layers are needed here: the indicator is first laid over the bar at full strength, and
    // the pressed tint of 0.08 then goes over that result, not over the bare background.
    const QColor selected = blendStateLayer(r.indicatorColor, 1, r.backgroundColor);
    EXPECT_EQ(r.selectedPressedColor, blendStateLayer(tokenIn(theme, T::onSurface), 0.08, selected));
    // A sidebar marks its selection with a fill, so a disabled selection gets a fill of its own.
    // The flat bar's transparent pill falls back to the resting colour instead.
    EXPECT_EQ(r.disabledSelectedColor, tokenIn(theme, T::disabledContainer));

    // A margin makes it float: no edge.
    const ResolvedNavigationBar floating = barIn(theme, Mode::sidebar, CoreNavigationBarStyle{.margin = CoreEdgeInsets{4, 4, 4, 4}});
    EXPECT_FALSE(floating.sideBorder.has_value());
    // A glass surface gives a sidebar no track, but its selection the color indicator.
    const ResolvedNavigationBar glass = barIn(glassBarTheme(), Mode::sidebar);
    EXPECT_TRUE(glass.glassSurface);
    EXPECT_FALSE(glass.glassTrack);
    // The token is the one the flat sidebar uses. It differs here by being resolved in the glass
    // theme.
    EXPECT_EQ(glass.indicatorColor, tokenIn(glassBarTheme(), T::surfaceContainerHigh));
    // An indicator passed by the caller beats the one the sidebar would choose, so the selected
    // row goes from filled to transparent.
    EXPECT_EQ(barIn(theme, Mode::sidebar, std::nullopt, {}, Indicator::color).indicatorColor.alpha(), 0);
}

TEST(ResolveNavigationBar, ReducedMotionOnGlassSilencesTheTrack)
{
    const ResolvedNavigationBar r = barIn(glassBarTheme(), Mode::bar, std::nullopt, {.reducedMotion = true});
    EXPECT_EQ(r.stateDuration.count(), 0);
    EXPECT_FALSE(r.lensRefraction.has_value());
    // Reduced motion takes the refraction from the moving lens and leaves the bar's own surface
    // refracting.
    EXPECT_TRUE(r.surfaceRefraction.has_value());
    EXPECT_EQ(r.compactDuration.count(), 0);
    // The flat bar obeys the same setting: its 150 ms state change drops to zero too.
    EXPECT_EQ(barIn(presetLightTheme(), Mode::bar, std::nullopt, {.reducedMotion = true}).stateDuration.count(), 0);
}

TEST(ResolveNavigationBar, CallersStyleWinsOverTheGlassPreset)
{
    const ThemeData theme = glassBarTheme();
    // Fields left out of this initializer stay unset and come from the glass preset, which is why
    // the padding below is still 4. The empty margin is a set value, so it does replace the
    // preset's 8.
    const CoreNavigationBarStyle style{
            .margin = CoreEdgeInsets{},
            .itemMinHeight = 56,
            .iconStyle = CoreIconStyle{.color = CoreColor::fromToken(T::error)},
            .indicatorColor = CoreColor::fromToken(T::secondary),
            .compactScale = 1,
    };
    const ResolvedNavigationBar r = barIn(theme, Mode::bar, style, {.windowBottomPadding = 10});
    EXPECT_EQ(r.itemHeight, 56);
    EXPECT_EQ(r.indicatorColor, tokenIn(theme, T::secondary));
    EXPECT_FALSE(r.compacts);
    EXPECT_EQ(r.padding, QMarginsF(4, 4, 4, 4)) << "glass adds no window padding, even without a margin";
    // The top edge depends on the margin, not on the surface: with no margin the bar no longer
    // floats and gets its edge back, although it is still glass.
    EXPECT_TRUE(r.topBorder.has_value());
    // The caller's icon colour is the selected icon's on glass, and the selected icon's colour too.
    EXPECT_EQ(r.iconColor, tokenIn(theme, T::error));
    EXPECT_EQ(r.glassSelectedIconColor, r.iconColor);
    EXPECT_EQ(r.selectedIconColor, tokenIn(theme, T::error));
}

TEST(ResolveNavigationBar, LengthsScaleAndRadiiDoNot)
{
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    const ResolvedNavigationBar r = barIn(theme, Mode::bar, CoreNavigationBarStyle{.borderRadius = CoreBorderRadius{6, 6, 6, 6}});
    // With a scaling of 2 the preset's 12 and 8 become 24 and 16.
    EXPECT_EQ(r.padding, QMarginsF(24, 16, 24, 16));
    EXPECT_EQ(r.itemHeight, 128);
    EXPECT_EQ(r.itemMaxWidth, 192);
    // The plain icon size stays in unscaled units and the doubled value has its own field. A
    // caller must pick the one that fits, or the icon is scaled twice or not at all.
    EXPECT_EQ(r.iconSize, 24);
    EXPECT_EQ(r.scaledIconSize, 48);
    EXPECT_EQ(r.touchTargetSize, 96);
    EXPECT_EQ(r.borderRadius.topLeft, 6);
    EXPECT_EQ(r.itemBorderRadius.topLeft, 10);
    // A border's width counts as a length, so 1 becomes 2, while the radii above keep their 6 and
    // 10.
    EXPECT_EQ(r.topBorder->width, 2);
}

TEST(NavigationBarTables, EveryValueHasItsRow)
{
    for (Mode mode : {Mode::bar, Mode::rail, Mode::sidebar})
        EXPECT_NO_THROW(navigationBarModeRow(mode));
    EXPECT_NO_THROW(navigationBarVariantRow(CoreNavigationBarVariant::standard));
    EXPECT_NO_THROW(navigationBarIndicatorRow(Indicator::fill));
    EXPECT_NO_THROW(navigationBarIndicatorRow(Indicator::color));
    EXPECT_TRUE(navigationBarGlassOverrides(Mode::bar).has_value());
    // A sidebar has no glass overrides, which agrees with the resolver giving it no track on a
    // glass surface.
    EXPECT_FALSE(navigationBarGlassOverrides(Mode::sidebar).has_value());
    // The value 7 matches none of the three modes, and the lookup has to throw for it instead of
    // returning some default row.
    EXPECT_THROW(navigationBarModeRow(Mode(7)), StateError);
}

} // namespace
} // namespace varnel::vexa_kit
