// The button's resolver over its tables: each variant's colours in each state, each size and shape's
// measures, the border and padding rules, the caller's colours, the chain through the component
// theme, and the durations.

#include "vexa_kit/button/button_resolver.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/button/core_button_theme.h"
#include "vexa_core/component/contracts/button/core_button_variant_style.h"
#include "vexa_core/component/core_component_theme.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;
using V = CoreButtonVariant;
using Size = CoreComponentSize;
using Shape = CoreButtonShape;

// Takes the variant early because each test names it, and fills in the other arguments of
// resolveButton() with common defaults. The literal 0 and false are the same for all the tests, so
// results differ only by what a test passes here.
ResolvedButton buttonIn(const ThemeData& theme, V variant, Size size = Size::md, Shape shape = Shape::rectangle,
                        const std::optional<CoreButtonStyle>& style = std::nullopt, bool reducedMotion = false)
{
    return resolveButton(theme, 0, reducedMotion, false, style, shape, size, variant);
}

// Resolves against the light preset even where a test uses a changed copy of it. That works
// because those copies change scaling, geometry or the component theme, not the colours.
QColor tokenColour(const CoreColorToken& token, double opacity = 1)
{
    return surfaceTokenColour(presetLightTheme(), token, opacity);
}

constexpr ButtonStates atRest{};
constexpr ButtonStates hovered{.hovered = true};
constexpr ButtonStates focused{.focused = true};
// Carries hovered as well, as when a pointer presses the button it is over, so pressed has to win
// over hovered where a variant has colours for both.
constexpr ButtonStates pressed{.hovered = true, .pressed = true};
// Also hovered, so a disabled button under the pointer must still show its disabled colours.
constexpr ButtonStates disabled{.disabled = true, .hovered = true};

// One row of the colour table. With a background opacity of 0 only the clearness is checked, and
// the background token is not compared.
struct StateCase {
    const char* name;
    V variant;
    ButtonStates states;
    CoreColorToken background;
    double backgroundOpacity;
    CoreColorToken label;
};

// The fills and labels of the tables; state-layer blends are checked on their own below.
const StateCase kStateCases[] = {
        {"primary rest", V::primary, atRest, T::primary, 1, T::onPrimary},
        {"primary hovered", V::primary, hovered, T::primaryHover, 1, T::onPrimary},
        {"primary pressed", V::primary, pressed, T::primaryPressed, 1, T::onPrimary},
        {"primary focused shows only the ring", V::primary, focused, T::primary, 1, T::onPrimary},
        {"primary disabled", V::primary, disabled, T::disabledContainer, 1, T::disabledContent},
        {"secondary rest", V::secondary, atRest, T::secondaryContainer, 1, T::onSecondaryContainer},
        {"tonal disabled", V::tonal, disabled, T::disabledContainer, 1, T::disabledContent},
        {"destructive rest", V::destructive, atRest, T::errorContainer, 1, T::onErrorContainer},
        {"destructive hovered", V::destructive, hovered, T::error, 1, T::onError},
        {"destructive pressed", V::destructive, pressed, T::errorPressed, 1, T::onError},
        {"outline rest", V::outline, atRest, T::surface, 1, T::onSurface},
        {"outline disabled", V::outline, disabled, T::outline, 0, T::disabledContent},
        {"plain hovered", V::plain, hovered, T::onSurface, 0, T::onSurface},
        {"plain rest", V::plain, atRest, T::onSurface, 0, T::onSurfaceVariant},
        {"menu rest", V::menu, atRest, T::surfaceContainerHighest, 0, T::onSurface},
        {"menu hovered", V::menu, hovered, T::surfaceContainerHighest, 1, T::onSurface},
        {"menu focused fills", V::menu, focused, T::surfaceContainerHighest, 1, T::onSurface},
        {"menubar focused fills", V::menubar, focused, T::surfaceContainerHighest, 1, T::onSurface},
        {"fixed hovered", V::fixed, hovered, T::onSurface, 0, T::onSurface},
};

TEST(ResolveButton, PaintsEachVariantsTableColoursInEachState)
{
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        const ResolvedButton r = buttonIn(presetLightTheme(), c.variant);
        const ButtonDecoration d = r.decoration(c.states);
        const QColor expected = tokenColour(c.background, c.backgroundOpacity);
        // A clear fill may carry any hue here, so only its alpha is compared. The test on clear
        // fills below checks the hue for the menu variant.
        if (c.backgroundOpacity == 0) {
            EXPECT_EQ(d.background.alpha(), 0) << d.background.name(QColor::HexArgb).toStdString();
        } else {
            EXPECT_EQ(d.background, expected) << d.background.name(QColor::HexArgb).toStdString();
        }
        EXPECT_EQ(r.labelColor(c.states), tokenColour(c.label));
    }
}

// Hover lays the foreground over the rest colour at 0.03 and press at 0.12. The rows cover a clear
// rest colour (ghost) and filled ones (outline, secondary), since the result depends on what lies
// beneath.
TEST(ResolveButton, StateLayerVariantsBlendTheirForegroundOverTheRestColour)
{
    struct Case {
        V variant;
        ButtonStates states;
        double opacity;
    };
    for (const Case& c : {Case{V::ghost, hovered, 0.03}, Case{V::ghost, pressed, 0.12}, Case{V::outline, hovered, 0.03},
                          Case{V::secondary, pressed, 0.12}}) {
        SCOPED_TRACE(int(c.variant));
        SCOPED_TRACE(c.opacity);
        const ResolvedButton r = buttonIn(presetLightTheme(), c.variant);
        EXPECT_EQ(r.decoration(c.states).background,
                  blendStateLayer(r.palette.foreground, c.opacity, r.decoration(atRest).background));
    }
    // Over a clear rest colour the blend is the foreground itself at the layer's opacity.
    const ButtonDecoration ghost = buttonIn(presetLightTheme(), V::ghost).decoration(hovered);
    const QColor onSurface = tokenColour(T::onSurface);
    // rgb() leaves the alpha out, so this compares the hue alone; the opacity is checked next.
    EXPECT_EQ(ghost.background.rgb(), onSurface.rgb());
    // The tolerance leaves room for an alpha rounded to whole steps of 255: 0.03 is 7.65 steps,
    // and 8 / 255 is about 0.0314.
    EXPECT_NEAR(ghost.background.alphaF(), 0.03, 0.002);
    EXPECT_NEAR(buttonIn(presetLightTheme(), V::ghost).decoration(pressed).background.alphaF(), 0.12, 0.002);
    // A focused ghost has no focus fill, so it stays clear.
    EXPECT_EQ(buttonIn(presetLightTheme(), V::ghost).decoration(focused).background.alpha(), 0);
}

TEST(ResolveButton, ClearFillsKeepTheHoverHueSoTheyFadeWithoutDarkening)
{
    const ButtonDecoration menu = buttonIn(presetLightTheme(), V::menu).decoration(atRest);
    // The fill is invisible at rest but already has the hover colour. With transparent black
    // instead, a fade to the hover fill would pass through darker mixes.
    EXPECT_EQ(menu.background.rgb(), tokenColour(T::surfaceContainerHighest).rgb());
    EXPECT_EQ(menu.background.alpha(), 0);
}

// The unscaled measures expected for one size. The height also serves as the minimum width of a
// square button.
struct SizeCase {
    Size size;
    double height;
    double radius;
    double horizontal;
    double vertical;
    double gap;
    // Used beside a label; the square shape takes the larger iconOnlyIcon instead.
    double icon;
    double iconOnlyIcon;
};

const SizeCase kSizeCases[] = {
        {Size::xs, 24, 6, 8, 2, 4, 12, 14},   {Size::sm, 32, 8, 12, 4, 6, 14, 16},
        {Size::md, 40, 10, 16, 8, 6, 16, 18}, {Size::lg, 48, 12, 20, 10, 6, 18, 20},
        {Size::xl, 56, 14, 24, 12, 8, 20, 24}, {Size::xl2, 64, 16, 28, 14, 8, 24, 28},
};

// Height, padding and corner follow the theme's scaling, while gap and icon size do not. At 1.5 a
// medium button grows from 40 to 60 high, its padding from 16 and 8 to 24 and 12 and its corner
// from 10 to 15, but the gap stays 6 and the icon 16.
TEST(ResolveButton, SizesAndShapesTakeTheSizeRowScaledByTheTheme)
{
    for (const double scaling : {1.0, 1.5}) {
        const ThemeData theme = presetLightTheme().copyWith({.scaling = scaling});
        for (const SizeCase& c : kSizeCases) {
            SCOPED_TRACE(int(c.size));
            SCOPED_TRACE(scaling);
            const ResolvedButton rect = buttonIn(theme, V::primary, c.size);
            EXPECT_EQ(rect.minHeight, c.height * scaling);
            // A rectangle takes its width from its content, so it sets no minimum.
            EXPECT_FALSE(rect.minWidth);
            EXPECT_EQ(rect.padding, QMarginsF(c.horizontal, c.vertical, c.horizontal, c.vertical) * scaling);
            EXPECT_EQ(rect.gap, c.gap);
            EXPECT_EQ(rect.iconSize, c.icon);
            EXPECT_EQ(rect.borderRadius.topLeft, c.radius * scaling);
            EXPECT_EQ(rect.focusOutline.borderRadius->topLeft, c.radius * scaling) << "the ring scales the corner itself";

            const ResolvedButton square = buttonIn(theme, V::primary, c.size, Shape::square);
            // The minimum width equals the minimum height and the padding is dropped.
            EXPECT_EQ(square.minWidth, c.height * scaling);
            EXPECT_EQ(square.padding, QMarginsF());
            EXPECT_EQ(square.iconSize, c.iconOnlyIcon);
            EXPECT_EQ(square.borderRadius, rect.borderRadius);

            const ResolvedButton circle = buttonIn(theme, V::primary, c.size, Shape::circle);
            // 9999 is far more than half of any height in the table, so the ends come out fully
            // round. It is not scaled here.
            EXPECT_EQ(circle.borderRadius, (ToolkitBorderRadius{9999, 9999, 9999, 9999}));
            EXPECT_EQ(circle.surfaceRadius, circle.borderRadius);
            // The focus ring does scale its corner, so at 1.5 the same 9999 becomes 14998.5.
            EXPECT_EQ(circle.focusOutline.borderRadius->topLeft, 9999 * scaling);
        }
    }
}

TEST(ResolveButton, BordersAndHorizontalPaddingFollowTheVariant)
{
    const ResolvedButton outline = buttonIn(presetLightTheme(), V::outline);
    EXPECT_EQ(outline.borderWidth, 1);
    // The border's width comes off the vertical padding, 8 - 1 = 7, so the border does not make
    // the button taller. The horizontal 16 is left alone.
    EXPECT_EQ(outline.padding, QMarginsF(16, 7, 16, 7));
    EXPECT_EQ(outline.decoration(atRest).borderColor, tokenColour(T::outlineVariant));
    EXPECT_EQ(outline.decoration(atRest).borderWidth, 1);
    EXPECT_EQ(outline.decoration(disabled).borderColor, tokenColour(T::disabledOutline));

    const ResolvedButton primary = buttonIn(presetLightTheme(), V::primary);
    // A variant without a border reports no colour at all and a width of 0, rather than a clear
    // border.
    EXPECT_EQ(primary.decoration(hovered).borderColor, std::nullopt);
    EXPECT_EQ(primary.decoration(hovered).borderWidth, 0);

    // The plain variant has no horizontal padding but keeps the vertical 8 of its size.
    EXPECT_EQ(buttonIn(presetLightTheme(), V::plain).padding, QMarginsF(0, 8, 0, 8));

    // The width is not scaled, but a geometry's minimum stroke raises it.
    CoreSurfaceGeometryConstraint thick;
    thick.minStrokeWidth = 2;
    // A scaling of 2 would give 2 if the border were scaled; it stays 1.
    EXPECT_EQ(buttonIn(presetLightTheme().copyWith({.scaling = 2}), V::outline).borderWidth, 1);
    const ResolvedButton raised = buttonIn(presetLightTheme().copyWith({.geometry = thick}), V::outline);
    EXPECT_EQ(raised.borderWidth, 2);
    // The raised width is the one taken off the padding: 8 - 2 = 6.
    EXPECT_EQ(raised.padding, QMarginsF(16, 6, 16, 6));
}

TEST(ResolveButton, AHairlineBorderTakesTheDevicesWidthAndShrinksTheVerticalPadding)
{
    const CoreSurfaceGeometryConstraint coarse = presetLightTheme().geometry().atDevicePixelRatio(1);
    // The numbers below rest on a hairline of exactly 1 at this ratio, so the test stops if the
    // preset's geometry gives another.
    ASSERT_EQ(coarse.hairline, 1);
    // The asked width of 0.5 is thinner than the device's hairline of 1, so the border becomes 1,
    // and the padding shrinks by that drawn width, 8 - 1 = 7, not by 0.5.
    const CoreButtonStyle style{.borderColor = CoreColor::fromToken(T::primary), .borderWidth = 0.5};
    const ResolvedButton r = buttonIn(presetLightTheme().copyWith({.geometry = coarse}), V::ghost, Size::md,
                                      Shape::rectangle, style);
    EXPECT_EQ(r.borderWidth, 1);
    EXPECT_EQ(r.padding, QMarginsF(16, 7, 16, 7));
    EXPECT_EQ(r.decoration(atRest).borderColor, tokenColour(T::primary));

    // A border width of 0 leaves the padding alone even with a colour.
    const CoreButtonStyle none{.borderColor = CoreColor::fromToken(T::primary), .borderWidth = 0};
    EXPECT_EQ(buttonIn(presetLightTheme(), V::ghost, Size::md, Shape::rectangle, none).padding,
              QMarginsF(16, 8, 16, 8));
}

TEST(ResolveButton, TheCallersColoursWinAndABackgroundIsKeptWhenDisabled)
{
    // Sets rest and hover colours but none for pressed or disabled, so the checks below show what
    // those two states fall back to.
    const CoreButtonStyle style{.backgroundColor = CoreColor::fromToken(T::tertiary),
                                .foregroundColor = CoreColor::fromToken(T::onTertiary),
                                .hoverBackgroundColor = CoreColor::fromToken(T::tertiaryContainer),
                                .hoverForegroundColor = CoreColor::fromToken(T::onTertiaryContainer)};
    const ResolvedButton r = buttonIn(presetLightTheme(), V::primary, Size::md, Shape::rectangle, style);
    EXPECT_EQ(r.decoration(atRest).background, tokenColour(T::tertiary));
    // The caller's fill stays in place of the disabled container that a primary button shows by
    // default.
    EXPECT_EQ(r.decoration(ButtonStates{.disabled = true}).background, tokenColour(T::tertiary));
    EXPECT_EQ(r.decoration(hovered).background, tokenColour(T::tertiaryContainer));
    // The style has no pressed colour, so a press shows the caller's hover fill and not the
    // variant's own pressed one.
    EXPECT_EQ(r.decoration(pressed).background, tokenColour(T::tertiaryContainer));
    EXPECT_EQ(r.labelColor(atRest), tokenColour(T::onTertiary));
    EXPECT_EQ(r.labelColor(ButtonStates{.disabled = true}), tokenColour(T::onTertiary));
    EXPECT_EQ(r.labelColor(hovered), tokenColour(T::onTertiaryContainer));
    EXPECT_EQ(r.iconTheme(atRest).color, tokenColour(T::onTertiary));
    EXPECT_EQ(r.iconTheme(pressed).color, tokenColour(T::onTertiaryContainer));
    // The icon differs from the label here: the label keeps the caller's colour when disabled, but
    // the icon turns to the disabled content colour.
    EXPECT_EQ(r.iconTheme(ButtonStates{.disabled = true}).color, tokenColour(T::disabledContent));

    // An icon style's own colour wins in every state; the trailing side keeps its own.
    const CoreButtonStyle icons{.leadingIconStyle = CoreIconStyle{.size = 22, .color = CoreColor::fromToken(T::error)}};
    const ResolvedButton withIcons = buttonIn(presetLightTheme(), V::primary, Size::md, Shape::rectangle, icons);
    // The disabled colour would apply here, but the icon style names its own, so error stays.
    EXPECT_EQ(withIcons.iconTheme(ButtonStates{.disabled = true}), (ButtonIconTheme{22, tokenColour(T::error)}));
    // The trailing icon takes the size 22 from the leading style but not its colour, and falls
    // back to the variant's onPrimary.
    EXPECT_EQ(withIcons.trailingIconTheme(atRest), (ButtonIconTheme{22, tokenColour(T::onPrimary)}));
}

// With no icon style, plain icons get the same tokens as the plain label in the state table:
// onSurfaceVariant at rest, onSurface when hovered, disabledContent when disabled. The 16 is the
// medium size's icon.
TEST(ResolveButton, IconColoursFallBackThroughTheMenuRowsIconColours)
{
    const ResolvedButton plain = buttonIn(presetLightTheme(), V::plain);
    EXPECT_EQ(plain.iconTheme(atRest).color, tokenColour(T::onSurfaceVariant));
    EXPECT_EQ(plain.iconTheme(hovered).color, tokenColour(T::onSurface));
    EXPECT_EQ(plain.iconTheme(ButtonStates{.disabled = true}), (ButtonIconTheme{16, tokenColour(T::disabledContent)}));
    const ResolvedButton menu = buttonIn(presetLightTheme(), V::menu);
    EXPECT_EQ(menu.iconTheme(atRest).color, tokenColour(T::onSurface));
}

TEST(ResolveButton, TheComponentThemesEntriesComeBeforeTheCallersStyle)
{
    // The base entry reaches each variant and the variant's own entry is laid over it field by
    // field. Primary gets its height 60 from its own entry but the minimum width 80 from the base;
    // ghost has no entry and gets the base's 50. The caller's 70 is applied last and replaces both
    // heights.
    CoreButtonTheme buttons{.base = CoreButtonStyle{.height = 50, .minWidth = 80},
                            .variants = {{V::primary, CoreButtonStyle{.height = 60}}}};
    const ThemeData theme = presetLightTheme().copyWith({.coreComponentTheme = CoreComponentTheme{.button = buttons}});
    EXPECT_EQ(buttonIn(theme, V::primary).minHeight, 60);
    EXPECT_EQ(buttonIn(theme, V::primary).minWidth, 80);
    EXPECT_EQ(buttonIn(theme, V::ghost).minHeight, 50);
    EXPECT_EQ(buttonIn(theme, V::primary, Size::md, Shape::rectangle, CoreButtonStyle{.height = 70}).minHeight, 70);
}

TEST(ResolveButton, DurationsPassTheReducedMotionRule)
{
    const ResolvedButton r = buttonIn(presetLightTheme(), V::primary);
    EXPECT_EQ(r.duration, std::chrono::milliseconds(150));
    EXPECT_EQ(r.pressDuration, std::chrono::milliseconds(50));
    // Without a cast shadow a press shrinks the button to 0.95 and does not move it.
    EXPECT_EQ(r.pressedScale, 0.95);
    EXPECT_EQ(r.pressedOffset, QPointF());
    // Reduced motion sets both durations to zero, so the colour change and the press show at once.
    const ResolvedButton reduced = buttonIn(presetLightTheme(), V::primary, Size::md, Shape::rectangle, std::nullopt, true);
    EXPECT_EQ(reduced.duration, std::chrono::milliseconds(0));
    EXPECT_EQ(reduced.pressDuration, std::chrono::milliseconds(0));
    // The caller's duration replaces the default 150.
    const CoreButtonStyle slow{.animationDuration = std::chrono::milliseconds(400)};
    EXPECT_EQ(buttonIn(presetLightTheme(), V::primary, Size::md, Shape::rectangle, slow).duration,
              std::chrono::milliseconds(400));
}

TEST(ResolveButton, FilledButtonsCastTheGeometrysShadowsAndPressIntoTheirOffset)
{
    CoreSurfaceGeometryConstraint casting;
    // A single outer layer, so exactly one shadow is expected on the filled button.
    casting.injectedCast = {
            CoreShadowLayer{.blurRadius = 6, .inset = false, .offsetX = 0, .offsetY = 2, .opacity = 0.2, .spreadRadius = 0}};
    // Kept different from the layer's own offset of 2, so the pressed offset below shows which of
    // the two it came from.
    casting.shadowOffset = CoreOffset{0, 1};
    const ThemeData theme = presetLightTheme().copyWith({.geometry = casting});
    const ResolvedButton primary = buttonIn(theme, V::primary);
    ASSERT_EQ(primary.shadows.size(), 1);
    EXPECT_EQ(primary.pressedOffset, QPointF(0, 1));
    // A button that casts a shadow moves into it when pressed and keeps its size, so the 0.95
    // shrink gives way to the offset.
    EXPECT_EQ(primary.pressedScale, 1);
    // A clear ghost is not filled: no cast, so no offset either.
    const ResolvedButton ghost = buttonIn(theme, V::ghost);
    EXPECT_TRUE(ghost.shadows.isEmpty());
    EXPECT_EQ(ghost.pressedOffset, QPointF());
    EXPECT_FALSE(ghost.glass());
}

// Reads the variant's style table directly, without resolving a theme. Each of the three menu
// fills must list surfaceContainerHigh among its fallbacks, so that a theme without the fill's own
// token still has a tone to show.
TEST(ResolveButton, MenuFillsFallBackToTheNextContainerTone)
{
    const CoreButtonVariantStyle& menu = CoreButtonVariantStyle::of(V::menu);
    for (const auto& colour : {menu.backgroundColor, menu.hoverBackgroundColor, menu.focusedBackgroundColor}) {
        // Stops before the dereference below if the table has no such colour.
        ASSERT_TRUE(colour);
        const auto fallbacks = colour->fallbacks();
        EXPECT_TRUE(std::find(fallbacks.begin(), fallbacks.end(), T::surfaceContainerHigh) != fallbacks.end());
    }
}

} // namespace
} // namespace varnel::vexa_kit
