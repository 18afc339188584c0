// The text field's resolver over its size and variant rows: the border and fill of each variant in
// each state, the caller's colours and widths, the heights and paddings, the text styles per size,
// glass only over a visible fill, and the height constraints.

#include "vexa_kit/form/text_field_resolver.h"
#include "vexa_kit/button/button_resolver.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;
using V = CoreTextFieldVariant;
using Size = CoreComponentSize;

// Resolves a field under the light preset theme. With no arguments it is an enabled, single-line
// md field without error, style or variant. The arguments are positional, so a test that changes a
// late one spells out those before it. The enabled flag goes into the resolver, while the hover,
// focus, press and disabled states are passed later to the resolved field, so a disabled case may
// need both.
ResolvedTextField fieldIn(const std::optional<CoreTextFieldStyle>& style = std::nullopt,
                          std::optional<V> variant = std::nullopt, bool enabled = true, bool hasError = false,
                          bool singleLine = true, Size size = Size::md)
{
    return resolveTextField(presetLightTheme(), 0, enabled, hasError, singleLine, size, style, variant);
}

// Looks up the expected colour in the same theme as fieldIn, so both sides of a comparison follow
// the preset if it changes.
QColor token(const CoreColorToken& t, double opacity = 1)
{
    return surfaceTokenColour(presetLightTheme(), t, opacity);
}

constexpr TextFieldStates atRest{};
constexpr TextFieldStates hovered{.hovered = true};
constexpr TextFieldStates focused{.focused = true};
// A pressed field is also hovered, as with a real pointer, so any check with this state also shows
// that press outranks hover.
constexpr TextFieldStates pressed{.hovered = true, .pressed = true};
constexpr TextFieldStates disabled{.disabled = true};

// Pins the md row and the default variant. Other tests lean on these numbers: radius 10, minimum
// height 40, side padding 12, gap 8 and cursor width 2.
TEST(ResolveTextField, DefaultMediumFieldAtRest)
{
    const ResolvedTextField single = fieldIn();
    const TextFieldDecoration d = single.decoration(atRest);
    EXPECT_EQ(d.fill, token(T::surface));
    EXPECT_EQ(d.borderColor, token(T::outlineVariant));
    EXPECT_EQ(d.borderWidth, 1);
    EXPECT_EQ(d.borderRadius, (ToolkitBorderRadius{10, 10, 10, 10}));
    EXPECT_EQ(single.minHeight, 40);
    // Only a minimum is set, so the field can grow beyond 40 when its content is taller.
    EXPECT_FALSE(single.height);
    EXPECT_EQ(single.contentPadding, QMarginsF(12, 0, 12, 0));
    // A multi-line field gets 8 above and below, where the single-line field has 0 as long as no
    // height is set.
    EXPECT_EQ(fieldIn(std::nullopt, std::nullopt, true, false, false).contentPadding, QMarginsF(12, 8, 12, 8));
    // Without a focused width, focus only recolours the one border; no second border is drawn in
    // front.
    EXPECT_FALSE(single.activeDecoration(focused));
    EXPECT_EQ(single.valueStyle(atRest).color, token(T::onSurface));
    // The value style takes the state when asked, so the enabled field can answer for disabled.
    // The placeholder style is fixed when the field is resolved, which is why its disabled colour
    // needs a second field.
    EXPECT_EQ(single.valueStyle(disabled).color, token(T::disabledContent));
    EXPECT_EQ(single.placeholderStyle.color, token(T::placeholder));
    EXPECT_EQ(fieldIn(std::nullopt, std::nullopt, false).placeholderStyle.color, token(T::disabledContent));
    EXPECT_EQ(single.cursorColor, token(T::primary));
    EXPECT_EQ(single.selectionColor, token(T::primary, 0.2));
    EXPECT_EQ(single.backgroundCursorColor, token(T::outline));
    EXPECT_EQ(single.cursorWidth, 2);
    EXPECT_EQ(single.gap, 8);
    EXPECT_EQ(single.scrollPadding, QMarginsF(20, 20, 20, 20));
    EXPECT_EQ(single.prefixIconTheme(hovered), (TextFieldIconTheme{16, token(T::onSurfaceSubtle)}));
    // The two sides share one icon theme, and disabling the field does not change it.
    EXPECT_EQ(single.suffixIconTheme(disabled), single.prefixIconTheme(atRest));
    EXPECT_EQ(single.affixStyle.color, token(T::onSurfaceSubtle));
    EXPECT_EQ(single.errorStyle.color, token(T::error));
    EXPECT_EQ(single.labelStyle.disabledColor, CoreColor::fromToken(T::onSurfaceSubtle));
    EXPECT_EQ(single.textAlign, CoreTextAlign::start);
}

// Error beats hover and focus in the border colour, but disabled beats error: the disabled filled
// field with an error shows the filled variant's surfaceContainerLow and no error colour. Plain
// draws nothing visible until it is focused, and then only a border.
TEST(ResolveTextField, BorderAndFillOfEachVariantInEachState)
{
    struct Case {
        const char* name;
        std::optional<V> variant;
        bool enabled;
        bool hasError;
        TextFieldStates states;
        CoreColorToken border;
        // An opacity of 0 marks a colour that must be invisible; the token beside it is then not
        // compared.
        double borderOpacity;
        CoreColorToken fill;
        double fillOpacity;
    };
    const Case cases[] = {
            {"default hovered", std::nullopt, true, false, hovered, T::outline, 1, T::surface, 1},
            {"default focused", std::nullopt, true, false, focused, T::primary, 1, T::surface, 1},
            {"default disabled", std::nullopt, false, false, disabled, T::disabledOutline, 1, T::disabledContainer, 1},
            {"error at rest", std::nullopt, true, true, atRest, T::error, 1, T::surface, 1},
            {"error hovered", std::nullopt, true, true, hovered, T::error, 1, T::surface, 1},
            {"error focused", std::nullopt, true, true, focused, T::error, 1, T::surface, 1},
            {"disabled with an error keeps its variant", V::filled, false, true, disabled, T::surfaceContainerLow, 1,
             T::surfaceContainerLow, 1},
            {"filled hovered", V::filled, true, false, hovered, T::surfaceContainerHigh, 1, T::surfaceContainerHigh, 1},
            {"plain at rest", V::plain, true, false, atRest, T::outline, 0, T::surface, 0},
            {"plain hovered", V::plain, true, false, hovered, T::outline, 0, T::surface, 0},
            {"plain disabled", V::plain, false, false, disabled, T::outline, 0, T::surface, 0},
            {"plain focused", V::plain, true, false, focused, T::primary, 1, T::surface, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFieldDecoration d = fieldIn(std::nullopt, c.variant, c.enabled, c.hasError).decoration(c.states);
        // A transparent border is still a set colour. A missing colour stands for no border at
        // all, which the zero-width test covers.
        ASSERT_TRUE(d.borderColor);
        // For an invisible colour only the alpha matters, as its red, green and blue are never
        // seen.
        if (c.borderOpacity == 0)
            EXPECT_EQ(d.borderColor->alpha(), 0);
        else
            EXPECT_EQ(*d.borderColor, token(c.border));
        if (c.fillOpacity == 0)
            EXPECT_EQ(d.fill.alpha(), 0);
        else
            EXPECT_EQ(d.fill, token(c.fill));
    }
}

// The ring's colour is chosen in steps: a borderColor in focusOutlineStyle comes first, then the
// style's focusedBorderColor, then error or primary depending on the error flag.
TEST(ResolveTextField, FocusRingTakesTheVariantsFocusColour)
{
    EXPECT_EQ(fieldIn().focusOutline.borderColor, CoreColor::fromToken(T::primary));
    EXPECT_EQ(fieldIn(std::nullopt, std::nullopt, true, true).focusOutline.borderColor, CoreColor::fromToken(T::error));
    const ResolvedTextField own = fieldIn(CoreTextFieldStyle{.focusedBorderColor = CoreColor::fromToken(T::tertiary)});
    EXPECT_EQ(own.focusOutline.borderColor, CoreColor::fromToken(T::tertiary));
    EXPECT_EQ(own.focusOutline.offset, 4);
    EXPECT_EQ(own.focusOutline.width, 2);
    EXPECT_EQ(own.focusOutline.borderRadius, (CoreBorderRadius{10, 10, 10, 10}));
    // Both colours are set here to show which wins: the ring's own secondary beats tertiary, and
    // its width 3 replaces the default 2.
    const ResolvedTextField ring = fieldIn(CoreTextFieldStyle{
            .focusedBorderColor = CoreColor::fromToken(T::tertiary),
            .focusOutlineStyle = CoreFocusOutlineStyle{.borderColor = CoreColor::fromToken(T::secondary), .width = 3}});
    EXPECT_EQ(ring.focusOutline.borderColor, CoreColor::fromToken(T::secondary));
    EXPECT_EQ(ring.focusOutline.width, 3);
}

// A thicker focus border goes into a separate decoration in front, while the one behind keeps its
// width of 1. Taking focus therefore does not change the base border's width.
TEST(ResolveTextField, ThickerFocusBorderIsDrawnInFrontExceptForPlain)
{
    const CoreTextFieldStyle thick{.focusedBorderWidth = 2};
    const ResolvedTextField field = fieldIn(thick);
    const auto front = field.activeDecoration(focused);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->borderColor, token(T::primary));
    EXPECT_EQ(front->borderWidth, 2);
    // The front decoration covers the field, so its fill has to be clear or it would hide what
    // lies below.
    EXPECT_EQ(front->fill.alpha(), 0);
    EXPECT_EQ(field.decoration(focused).borderWidth, 1);
    EXPECT_FALSE(field.activeDecoration(hovered));
    // Disabled wins even when the focused flag is still set, so a field disabled while it has
    // focus loses the front border.
    EXPECT_FALSE(field.activeDecoration({.disabled = true, .focused = true}));
    EXPECT_FALSE(fieldIn(thick, V::plain).activeDecoration(focused));
}

// Zero width removes the border colour too, instead of leaving a coloured border of no width, and
// focus does not bring the border back on its own.
TEST(ResolveTextField, ZeroBorderWidthDrawsNoBorderInAnyState)
{
    const ResolvedTextField field = fieldIn(CoreTextFieldStyle{.borderWidth = 0});
    for (const TextFieldStates& s : {atRest, hovered, focused, pressed, disabled}) {
        EXPECT_FALSE(field.decoration(s).borderColor);
        EXPECT_EQ(field.decoration(s).borderWidth, 0);
        EXPECT_FALSE(field.activeDecoration(s));
    }
    // A focused width of the caller's own still draws in front.
    EXPECT_TRUE(fieldIn(CoreTextFieldStyle{.borderWidth = 0, .focusedBorderWidth = 2}).activeDecoration(focused));
}

// The caller's borderColor applies at rest and when disabled, and at rest it even covers the error
// colour. Hover and focus keep the variant's or the error's colour, so the field still reacts.
TEST(ResolveTextField, CallersRestBorderNeverReplacesHoverOrFocus)
{
    const CoreTextFieldStyle style{.borderColor = CoreColor::fromToken(T::tertiary)};
    for (const bool hasError : {false, true}) {
        SCOPED_TRACE(hasError);
        const ResolvedTextField field = fieldIn(style, std::nullopt, true, hasError);
        EXPECT_EQ(field.decoration(atRest).borderColor, token(T::tertiary));
        EXPECT_EQ(field.decoration(hovered).borderColor, token(hasError ? T::error : T::outline));
        EXPECT_EQ(field.decoration(focused).borderColor, token(hasError ? T::error : T::primary));
    }
    EXPECT_EQ(fieldIn(style, std::nullopt, false).decoration(disabled).borderColor, token(T::tertiary));
    // Hover has its own setting, and that one does replace the variant's outline colour.
    const ResolvedTextField hover = fieldIn(CoreTextFieldStyle{.hoverBorderColor = CoreColor::fromToken(T::secondary)});
    EXPECT_EQ(hover.decoration(hovered).borderColor, token(T::secondary));
}

TEST(ResolveTextField, HeightsFromTheStyle)
{
    const ResolvedTextField fixed = fieldIn(CoreTextFieldStyle{.height = 30});
    EXPECT_EQ(fixed.height, 30);
    // A fixed height drops the md row's minimum of 40. If that stayed, a height of 30 would be
    // raised to 40.
    EXPECT_FALSE(fixed.minHeight);
    EXPECT_EQ(textFieldHeightConstraints(fixed.height, fixed.minHeight), (TextFieldHeightConstraints{30, 30}));
    // When the caller sets both, the minimum wins: 30 is raised to 40 and the maximum goes with
    // it, so the maximum does not end up below the minimum.
    const ResolvedTextField both = fieldIn(CoreTextFieldStyle{.minHeight = 40, .height = 30});
    EXPECT_EQ(textFieldHeightConstraints(both.height, both.minHeight), (TextFieldHeightConstraints{40, 40}));
    EXPECT_EQ(textFieldHeightConstraints(std::nullopt, 40).minHeight, 40);
    // Without a height there is no upper limit, and infinity stands for that.
    EXPECT_TRUE(std::isinf(textFieldHeightConstraints(std::nullopt, 40).maxHeight));
    EXPECT_EQ(textFieldHeightConstraints(std::nullopt, std::nullopt).minHeight, 0);
    // With a height of its own a single-line field keeps the row's vertical padding.
    EXPECT_EQ(fixed.contentPadding, QMarginsF(12, 8, 12, 8));
}

// With a scaling of 2 the lengths double: height 30 becomes 60, border 1 becomes 2, and padding 12
// and 8 become 24 and 16. The caller's own height is scaled like the row's values, while the icon
// size stays at 16.
TEST(ResolveTextField, ScalingMultipliesLengthsButNotTheIconSize)
{
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    const ResolvedTextField field =
            resolveTextField(theme, 0, true, false, true, Size::md, CoreTextFieldStyle{.height = 30}, std::nullopt);
    EXPECT_EQ(field.height, 60);
    EXPECT_EQ(field.borderWidth, 2);
    EXPECT_EQ(field.gap, 16);
    EXPECT_EQ(field.cursorWidth, 4);
    EXPECT_EQ(field.contentPadding, QMarginsF(24, 16, 24, 16));
    EXPECT_EQ(field.iconSize, 16);
}

TEST(ResolveTextField, ClearFillHasNoGlassAndNoStateLayer)
{
    // The layer is strong on purpose: at 0.5 it would clearly tint the fill if it were applied, so
    // an alpha of 0 while pressed shows that it is skipped.
    const CoreTextFieldStyle clear{.backgroundColor = CoreColor(), .stateLayer = CoreStateLayer{0.5, 0.5, 0.5}};
    const ResolvedTextField field = fieldIn(clear);
    EXPECT_FALSE(field.sheen);
    EXPECT_FALSE(field.surfaceBlur);
    EXPECT_FALSE(field.surfaceSaturation);
    EXPECT_FALSE(field.backdropBrightness);
    EXPECT_EQ(field.decoration(pressed).fill.alpha(), 0);
    // Over a visible fill the same layer washes "on-surface" over it.
    const ResolvedTextField layered = fieldIn(CoreTextFieldStyle{.stateLayer = CoreStateLayer{0.1, 0.2, 0.3}});
    // Pressed takes the layer's third value and focused the second. A disabled field gets no
    // layer, only its plain container colour.
    EXPECT_EQ(layered.decoration(pressed).fill, blendStateLayer(token(T::onSurface), 0.3, token(T::surface)));
    EXPECT_EQ(layered.decoration(focused).fill, blendStateLayer(token(T::onSurface), 0.2, token(T::surface)));
    EXPECT_EQ(layered.decoration(disabled).fill, token(T::disabledContainer));
}

// The md row is left out because the default field test pins it; here it serves only as the
// reference for the text size.
TEST(ResolveTextField, SizeRowsGiveTextStylesPaddingsAndCorners)
{
    struct Case {
        Size size;
        double radius;
        double minHeight;
        double labelPadding;
        double iconSize;
        bool bodyLarge;
    };
    const ToolkitTextStyle bodyMedium = fieldIn().valueStyle(atRest);
    for (const Case& c : {Case{Size::xs, 6, 24, 6, 12, false}, Case{Size::sm, 8, 32, 6, 14, false},
                          Case{Size::lg, 12, 48, 8, 18, false}, Case{Size::xl, 14, 56, 8, 20, true},
                          Case{Size::xl2, 16, 64, 8, 24, true}}) {
        SCOPED_TRACE(int(c.size));
        const ResolvedTextField field = fieldIn(std::nullopt, std::nullopt, true, false, true, c.size);
        EXPECT_EQ(field.borderRadius.topLeft, c.radius);
        EXPECT_EQ(field.minHeight, c.minHeight);
        EXPECT_EQ(field.labelPadding, QMarginsF(0, 0, 0, c.labelPadding));
        // One number per size serves both gaps: below the label and above the message, for example
        // 6 at xs and 8 at lg.
        EXPECT_EQ(field.messagePadding, QMarginsF(0, c.labelPadding, 0, 0));
        EXPECT_EQ(field.iconSize, c.iconSize);
        // Sizes up to lg share the value font size of md, and xl and xl2 must differ from it. The
        // test checks the difference, not the exact size.
        EXPECT_EQ(field.valueStyle(atRest).fontSize == bodyMedium.fontSize, !c.bodyLarge);
    }
}

// Plain removes the 12 on each side but leaves the vertical rule alone: 0 for a single line and 8
// for several.
TEST(ResolveTextField, PlainVariantHasNoSidePadding)
{
    EXPECT_EQ(fieldIn(std::nullopt, V::plain).contentPadding, QMarginsF(0, 0, 0, 0));
    EXPECT_EQ(fieldIn(std::nullopt, V::plain, true, false, false).contentPadding, QMarginsF(0, 8, 0, 8));
    // A padding of the caller's wins over the variant's.
    const CoreTextFieldStyle padded{.padding = CoreEdgeInsets(4, 2, 4, 2)};
    EXPECT_EQ(fieldIn(padded, V::plain).contentPadding, QMarginsF(4, 2, 4, 2));
}

// Each style is laid over the resolved defaults and replaces only what it sets. The role comes
// from textStyle, the colour from valueStyle, and an errorStyle with only a weight keeps the error
// colour.
TEST(ResolveTextField, CallersTextStylesAndValueColour)
{
    const CoreTextFieldStyle style{
            .textStyle = CoreTextStyle{.role = CoreTextStyleToken::bodyLarge},
            .valueStyle = CoreTextStyle{.color = CoreColor::fromToken(T::tertiary)},
            .errorStyle = CoreTextStyle{.fontWeight = 700},
    };
    const ResolvedTextField field = fieldIn(style);
    // The xl row uses the same role by default, so an md field given bodyLarge must reach the same
    // font size.
    EXPECT_EQ(field.valueStyle(atRest).fontSize, fieldIn(std::nullopt, std::nullopt, true, false, true, Size::xl)
                                                         .valueStyle(atRest)
                                                         .fontSize);
    EXPECT_EQ(field.valueStyle(disabled).color, token(T::tertiary)) << "a set value colour wins in every state";
    EXPECT_EQ(field.errorStyle.fontWeight, 700);
    EXPECT_EQ(field.errorStyle.color, token(T::error));
}

} // namespace
} // namespace varnel::vexa_kit
