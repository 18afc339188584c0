/*
 * Checks how button styles are resolved from size rows, variant rows and themes. The static
 * lookups pick a value for a size and let a given style override it. The toolbar group builds its
 * glass theme by laying a caller's theme over its own base, and the component theme carries a
 * button theme as an optional entry. Much of the checking is about which source wins and whether
 * an unset field falls through to the next one.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/button/core_button_theme.h"
#include "vexa_core/component/contracts/button/core_button_variant_style.h"
#include "vexa_core/component/contracts/toolbar_group/core_toolbar_group_contract.h"
#include "vexa_core/component/core_component_theme.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using Size = CoreComponentSize;

// An icon-only button tries its own style, then the leading one, then the row's 18. A rectangle
// skips the icon-only style and tries leading, then trailing, then the row's 16.
TEST(CoreButtonStyle, IconSizePrefersTheIconOnlyStyleThenSideIconsThenTheRow)
{
    const CoreIconStyle twenty{.size = 20};
    const CoreIconStyle twelve{.size = 12};
    // A style that is present but has no size. The lookup must test the size and not the style, or
    // this would end the search too early.
    const CoreIconStyle colourOnly{.color = CoreColor(0xFF000000)};
    struct Case {
        const char* name;
        bool iconOnly;
        std::optional<CoreIconStyle> leading, trailing, iconOnlyStyle;
        double expected;
    };
    // Columns after the name: icon-only flag, leading, trailing and icon-only styles, then the
    // expected size at md.
    const Case cases[] = {
            {"icon-only, no styles", true, {}, {}, {}, 18},
            {"icon-only, leading 20", true, twenty, {}, {}, 20},
            {"icon-only, own 12 beats leading", true, twenty, {}, twelve, 12},
            {"icon-only, own style without size", true, {}, {}, colourOnly, 18},
            {"rectangle, no styles", false, {}, {}, {}, 16},
            {"rectangle ignores icon-only size", false, {}, {}, twelve, 16},
            {"rectangle, trailing only", false, {}, twenty, {}, 20},
            {"rectangle, leading beats trailing", false, twelve, twenty, {}, 12},
            {"leading without size falls to trailing", false, colourOnly, twenty, {}, 20},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CoreButtonStyle::iconSizeFor(Size::md, test.iconOnly, test.leading, test.trailing, test.iconOnlyStyle),
                  test.expected)
                << test.name;
}

TEST(CoreButtonStyle, SizeRowsAndTheirLookups)
{
    EXPECT_EQ(CoreButtonStyle::paddingFor(std::nullopt, Size::sm), CoreEdgeInsets(12, 4, 12, 4));
    // Zero is a real override and differs from nullopt: the sides drop from 12 to 0 while the
    // vertical 4 of the sm row stays.
    EXPECT_EQ(CoreButtonStyle::paddingFor(0, Size::sm), CoreEdgeInsets(0, 4, 0, 4));
    EXPECT_EQ(CoreButtonStyle::borderRadiusForSize(Size::xl2), (CoreBorderRadius{16, 16, 16, 16}));

    // The row is held by reference, and its nested styles are optional, hence the arrows below.
    const CoreButtonStyle& xs = CoreButtonStyle::sizeStyle(Size::xs);
    EXPECT_EQ(xs.height, 24);
    EXPECT_EQ(xs.padding, CoreEdgeInsets(8, 2, 8, 2));
    EXPECT_EQ(xs.gapStyle, (CoreGapStyle{.size = 4}));
    EXPECT_EQ(xs.labelStyle->role, CoreTextStyleToken::labelSmall);
    EXPECT_EQ(xs.trailingIconStyle->size, 12);
    EXPECT_EQ(xs.iconOnlyStyle->size, 14);
    const CoreButtonStyle& lg = CoreButtonStyle::sizeStyle(Size::lg);
    EXPECT_EQ(lg.labelStyle->role, CoreTextStyleToken::labelXl2);
    EXPECT_EQ(lg.height, 48);
    EXPECT_EQ(CoreButtonStyle::sizeStyle(Size::xl).gapStyle->size, 8);
}

TEST(CoreButtonStyle, LabelStyleForLaysTheGivenStyleOverTheRow)
{
    // The given style sets just the font size, so the role still comes from the md row. With
    // nullopt the row's style is returned unchanged, as the xs case shows.
    const CoreTextStyle label = CoreButtonStyle::labelStyleFor(CoreTextStyle{.fontSize = 15}, Size::md);
    EXPECT_EQ(label.role, CoreTextStyleToken::labelLarge);
    EXPECT_EQ(label.fontSize, 15);
    EXPECT_EQ(CoreButtonStyle::labelStyleFor(std::nullopt, Size::xs), (CoreTextStyle{.role = CoreTextStyleToken::labelSmall}));
}

TEST(CoreButtonVariantStyle, RowsCarryTheVariantColours)
{
    using T = CoreColorTokens;
    const auto& primary = CoreButtonVariantStyle::of(CoreButtonVariant::primary);
    EXPECT_EQ(primary.hoverBackgroundColor, CoreColor::fromToken(T::primaryHover));
    // An explicit 0, in contrast to the outline variant, whose border is 1.
    EXPECT_EQ(primary.borderWidth, 0);
    const auto& outline = CoreButtonVariantStyle::of(CoreButtonVariant::outline);
    EXPECT_EQ(outline.borderWidth, 1);
    EXPECT_EQ(outline.disabledBackgroundColor, CoreColor::fromToken(T::outline, 0));
    EXPECT_EQ(outline.stateLayer, (CoreStateLayer{0.03, 0.08, 0.12}));
    const auto& plain = CoreButtonVariantStyle::of(CoreButtonVariant::plain);
    EXPECT_EQ(plain.horizontalPadding, 0);
    // A colour value of 0 has zero alpha, so the plain variant paints no background.
    EXPECT_EQ(plain.backgroundColor, CoreColor(0));
    EXPECT_EQ(CoreButtonVariantStyle::of(CoreButtonVariant::destructive).pressedForegroundColor,
              CoreColor::fromToken(T::onError));

    const auto& menu = CoreButtonVariantStyle::of(CoreButtonVariant::menu);
    const auto& menubar = CoreButtonVariantStyle::of(CoreButtonVariant::menubar);
    // These flags say that a variant has selected or focused colours to apply; menubar is checked
    // for the selected one.
    EXPECT_TRUE(menu.usesSelectedState && menu.usesFocusedState && menubar.usesSelectedState);
    EXPECT_EQ(menu.selectedForegroundColor, CoreColor::fromToken(T::onPrimary));
    EXPECT_EQ(menubar.selectedBackgroundColor, CoreColor::fromToken(T::surfaceContainerHigh));
    // menubar uses the selected state yet leaves this colour unset, so code reading it must handle
    // an empty optional, unlike for menu.
    EXPECT_FALSE(menubar.selectedForegroundColor.has_value());
    EXPECT_EQ(menubar.focusedBackgroundColor, menu.focusedBackgroundColor);

    // Walks the enum by count, so a variant added later is checked too. The cast relies on values
    // that run from 0 without gaps, and the index is printed to identify a failing row.
    for (int index = 0; index < varnel::enumCount<CoreButtonVariant>(); ++index) {
        const auto& row = CoreButtonVariantStyle::of(CoreButtonVariant(index));
        EXPECT_EQ(row.disabledForegroundColor, CoreColor::fromToken(T::disabledContent)) << index;
    }
}

TEST(CoreToolbarGroupContract, GlassThemeWithoutAThemeHasTheGlassBaseAndABorderlessPlainEntry)
{
    const CoreButtonTheme glass = CoreToolbarGroupContract::glassButtonTheme(std::nullopt);
    // These are the base values used when the caller has no theme. The plain entry below is the
    // only variant added.
    EXPECT_EQ(glass.base, (CoreButtonStyle{.height = 44, .minWidth = 44, .pressedScale = 1.0}));
    ASSERT_EQ(glass.variants.size(), 1);
    EXPECT_EQ(glass.variants.value(CoreButtonVariant::plain), (CoreButtonStyle{.borderWidth = 0}));
}

TEST(CoreToolbarGroupContract, TheGivenThemeWinsFieldByFieldAndKeepsItsVariants)
{
    // Overrides one base field, sets a border that clashes with the glass plain entry, and adds a
    // variant that the glass theme does not have.
    const CoreButtonTheme given{
            .base = {.height = 36},
            .variants = {{CoreButtonVariant::plain, {.borderWidth = 1, .dashed = true}},
                         {CoreButtonVariant::ghost, {.width = 10}}},
    };
    const CoreButtonTheme glass = CoreToolbarGroupContract::glassButtonTheme(given);
    // Height 36 replaces 44, while minWidth and pressedScale were not given and keep the glass
    // values.
    EXPECT_EQ(glass.base, (CoreButtonStyle{.height = 36, .minWidth = 44, .pressedScale = 1.0}));
    EXPECT_EQ(glass.variants.size(), 2);
    // The caller's border of 1 beats the glass 0, and dashed is carried along with it.
    EXPECT_EQ(glass.variants.value(CoreButtonVariant::plain), (CoreButtonStyle{.borderWidth = 1, .dashed = true}));
    EXPECT_EQ(glass.variants.value(CoreButtonVariant::ghost), (CoreButtonStyle{.width = 10}));

    // Having variants is not enough to lose the glass default: without a plain entry of its own,
    // the theme still receives the borderless one.
    const CoreButtonTheme plainFree{.variants = {{CoreButtonVariant::primary, {.height = 30}}}};
    EXPECT_EQ(CoreToolbarGroupContract::glassButtonTheme(plainFree).variants.value(CoreButtonVariant::plain),
              (CoreButtonStyle{.borderWidth = 0}));
}

TEST(CoreButtonTheme, ThemesCompareTheirMapsByEntries)
{
    // Both maps hold the same two entries, inserted in opposite order. Equality and hash must not
    // depend on that order.
    CoreButtonVariantStyles first;
    first.insert(CoreButtonVariant::plain, {.height = 1});
    first.insert(CoreButtonVariant::ghost, {.height = 2});
    CoreButtonVariantStyles second;
    second.insert(CoreButtonVariant::ghost, {.height = 2});
    second.insert(CoreButtonVariant::plain, {.height = 1});
    EXPECT_EQ((CoreButtonTheme{.base = {.width = 3}, .variants = first}), (CoreButtonTheme{.base = {.width = 3}, .variants = second}));
    EXPECT_EQ(qHash(CoreButtonTheme{.variants = first}), qHash(CoreButtonTheme{.variants = second}));
    // Inserting under an existing key replaces its value, so the maps still have the same keys and
    // differ in one height, 1 against 5.
    second.insert(CoreButtonVariant::plain, {.height = 5});
    EXPECT_NE((CoreButtonTheme{.variants = first}), (CoreButtonTheme{.variants = second}));
}

TEST(CoreComponentTheme, CopyWithReplacesOnlyTheButtonEntry)
{
    // The label entry is set so that the test can see it survive when the button entry is
    // replaced.
    const CoreComponentTheme theme{.button = CoreButtonTheme{.base = {.height = 30}}, .label = CoreLabelTheme{}};
    const CoreComponentTheme replaced = theme.copyWith(CoreButtonTheme{.base = {.height = 40}});
    EXPECT_EQ(replaced.button->base.height, 40);
    EXPECT_TRUE(replaced.label.has_value());
    // nullopt means keep the current button, so copyWith cannot be used to clear that entry.
    EXPECT_EQ(theme.copyWith(std::nullopt), theme);
    EXPECT_EQ(CoreComponentTheme{}, (CoreComponentTheme{.button = std::nullopt}));
}
