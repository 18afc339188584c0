/*
 * Runs the style records through one shared check of equality and hashing. Each call passes a type
 * name for messages, a sample value and a second value that must compare different from it. Many
 * pairs differ in a single field or in set against unset, so a field left out of a comparison
 * shows up as two records wrongly found equal. Other pairs take two rows of the library's
 * defaults, which also shows that those rows are distinct. The last two tests cover cases the
 * pairs can't express: records without fields, and a field that equality ignores on purpose.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/button/core_button_theme.h"
#include "vexa_core/component/contracts/button/core_button_variant_style.h"
#include "vexa_core/component/contracts/checkbox/core_checkbox_style.h"
#include "vexa_core/component/contracts/clickable/core_clickable_style.h"
#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"
#include "vexa_core/component/contracts/form_label/core_form_label_style.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/gradient/core_gradient.h"
#include "vexa_core/component/contracts/hover/core_hover_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/contracts/kbd/core_kbd_style.h"
#include "vexa_core/component/contracts/label/core_label_theme.h"
#include "vexa_core/component/contracts/radio_group/core_radio_group_style.h"
#include "vexa_core/component/contracts/radio_group/core_radio_group_variant_style.h"
#include "vexa_core/component/contracts/switch_field/core_switch_field_style.h"
#include "vexa_core/component/contracts/text_area/core_text_area_style.h"
#include "vexa_core/component/contracts/text_area/core_text_area_variant_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_variant_style.h"
#include "vexa_core/component/contracts/theme_controller/core_theme_controller_style.h"
#include "vexa_core/component/contracts/theme_controller/core_theme_option.h"
#include "vexa_core/component/contracts/toggle/core_toggle_style.h"
#include "vexa_core/component/contracts/toggle/core_toggle_variant_style.h"
#include "vexa_core/component/contracts/toggle_group/core_toggle_group_style.h"
#include "vexa_core/component/core_component_theme.h"
#include "vexa_core/tests/component/style_record_checks.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnel::vexa_core;
using varnel::vexa_core::style_checks::expectValueSemantics;

namespace {

// These constants are only read, so the tests can share them without depending on run order.
const CoreShadowLayer layer{.blurRadius = 4, .inset = false, .offsetX = 0, .offsetY = 2, .opacity = 0.1, .spreadRadius = 0};
const CoreTextStyle bold{.role = CoreTextStyleToken::labelSmall, .fontWeight = 700};
const CoreColor primary = CoreColor::fromToken(CoreColorTokens::primary);

} // namespace

TEST(CoreStyleRecords, EqualRecordsHashAlikeAndDifferentOnesDiffer)
{
    // The second layer leaves out the remaining fields, which default to zero or false, so the two
    // differ in offsetY (2 against 0) and opacity (0.1 against 0).
    expectValueSemantics("CoreShadowLayer", layer, CoreShadowLayer{.blurRadius = 4});
    // Set against unset: the sizes agree and only the missing crossSize separates the two.
    expectValueSemantics("CoreGapStyle", CoreGapStyle{.size = 4, .crossSize = 2}, CoreGapStyle{.size = 4});
    expectValueSemantics("CoreIconStyle", CoreIconStyle{.size = 16, .color = primary}, CoreIconStyle{.size = 16});
    // One millisecond apart, so a duration rounded to coarser units before comparing would make
    // these equal.
    expectValueSemantics("CoreFocusOutlineStyle", CoreFocusOutlineStyle{.offset = 4, .duration = 150ms},
                         CoreFocusOutlineStyle{.offset = 4, .duration = 151ms});
    // Same stops in reverse order with everything else equal, so the list comparison has to
    // respect position.
    expectValueSemantics("CoreGradient",
                         CoreGradient{.type = CoreGradientType::linear, .colors = {primary, CoreColor(0xFF000000)},
                                      .stops = {0, 1}, .begin = {-1, 0}, .end = {1, 0}},
                         CoreGradient{.type = CoreGradientType::linear, .colors = {primary, CoreColor(0xFF000000)},
                                      .stops = {1, 0}, .begin = {-1, 0}, .end = {1, 0}});
    // The second shadow list is present but empty, so presence alone must not count as equal; the
    // lists' contents have to be compared.
    expectValueSemantics("CoreButtonStyle",
                         CoreButtonStyle{.boxShadow = CoreShadowLayers{layer}, .labelStyle = bold},
                         CoreButtonStyle{.boxShadow = CoreShadowLayers{}, .labelStyle = bold});
    // Takes two rows from the variant table, so the check also fails if menu and menubar are ever
    // given the same look.
    expectValueSemantics("CoreButtonVariantStyle", CoreButtonVariantStyle::of(CoreButtonVariant::menu),
                         CoreButtonVariantStyle::of(CoreButtonVariant::menubar));
    // Both maps hold one entry with the same value under different variants, so the keys must take
    // part in equality and not just the values.
    expectValueSemantics("CoreButtonTheme",
                         CoreButtonTheme{.base = {.height = 36}, .variants = {{CoreButtonVariant::plain, {.borderWidth = 0}}}},
                         CoreButtonTheme{.base = {.height = 36}, .variants = {{CoreButtonVariant::ghost, {.borderWidth = 0}}}});
    // A button theme with nothing set still differs from no button theme at all; the nested
    // record's presence is part of the value.
    expectValueSemantics("CoreComponentTheme", CoreComponentTheme{.button = CoreButtonTheme{}, .label = CoreLabelTheme{}},
                         CoreComponentTheme{.label = CoreLabelTheme{}});
    expectValueSemantics("CoreToggleStyle", CoreToggleStyle::sizeDefaults(CoreComponentSize::md),
                         CoreToggleStyle::sizeDefaults(CoreComponentSize::lg));
    // Compares a table row with a record that has nothing set, so a variant row that was left
    // blank would fail here.
    expectValueSemantics("CoreToggleVariantStyle", CoreToggleVariantStyle::of(CoreToggleVariant::defaultVariant),
                         CoreToggleVariantStyle{});
    expectValueSemantics("CoreToggleGroupStyle", CoreToggleGroupStyle::sizeDefaults(CoreComponentSize::sm),
                         CoreToggleGroupStyle::sizeDefaults(CoreComponentSize::md));
    // The two rows differ in box size, for example: 12 for extra small and 14 for small.
    expectValueSemantics("CoreCheckboxStyle", CoreCheckboxStyle::sizeDefaults(CoreComponentSize::xs),
                         CoreCheckboxStyle::sizeDefaults(CoreComponentSize::sm));
    // The medium card and the medium plain row differ in radio size, for example: 18 against 16.
    expectValueSemantics("CoreRadioGroupStyle", CoreRadioGroupStyle::sizeDefaultsFor(CoreRadioGroupVariant::card),
                         CoreRadioGroupStyle::sizeDefaultsFor(CoreRadioGroupVariant::defaultVariant));
    expectValueSemantics("CoreRadioGroupVariantStyle", CoreRadioGroupVariantStyle::of(CoreRadioGroupVariant::card),
                         CoreRadioGroupVariantStyle{});
    expectValueSemantics("CoreSwitchFieldStyle", CoreSwitchFieldStyle{.onColor = primary, .titleStyle = bold},
                         CoreSwitchFieldStyle{.onColor = primary});
    // The same two numbers with the axes swapped, so x and y must each be compared with their own
    // counterpart.
    expectValueSemantics("CoreClickableStyle", CoreClickableStyle{.pressedOffset = CoreOffset{0, 1}, .pressDuration = 100ms},
                         CoreClickableStyle{.pressedOffset = CoreOffset{1, 0}, .pressDuration = 100ms});
    // Both delays hold the same duration in the first record, so dropping exitDelay from the
    // comparison would make the pair equal.
    expectValueSemantics("CoreHoverStyle", CoreHoverStyle{.enterDelay = 150ms, .exitDelay = 150ms},
                         CoreHoverStyle{.enterDelay = 150ms});
    // The same layer twice against once: list length counts, even when the shorter list is a
    // prefix of the longer one.
    expectValueSemantics("CoreKbdStyle", CoreKbdStyle{.boxShadow = CoreShadowLayers{layer, layer}},
                         CoreKbdStyle{.boxShadow = CoreShadowLayers{layer}});
    expectValueSemantics("CoreTextFieldStyle", CoreTextFieldStyle::sizeDefaults(CoreComponentSize::lg),
                         CoreTextFieldStyle::sizeDefaults(CoreComponentSize::xl));
    expectValueSemantics("CoreTextFieldVariantStyle", CoreTextFieldVariantStyle::of(CoreTextFieldVariant::plain),
                         CoreTextFieldVariantStyle::of(CoreTextFieldVariant::error));
    expectValueSemantics("CoreTextAreaStyle", CoreTextAreaStyle::sizeDefaults(CoreComponentSize::xl2),
                         CoreTextAreaStyle::sizeDefaults(CoreComponentSize::xl));
    expectValueSemantics("CoreTextAreaVariantStyle", CoreTextAreaVariantStyle::of(CoreTextAreaVariant::filled),
                         CoreTextAreaVariantStyle::of(CoreTextAreaVariant::defaultVariant));
    expectValueSemantics("CoreThemeControllerStyle", CoreThemeControllerStyle::sizeDefaults(CoreThemeControllerSize::md),
                         CoreThemeControllerStyle::sizeDefaults(CoreThemeControllerSize::lg));
    expectValueSemantics("CoreFormLabelStyle", CoreFormLabelStyle::sizeDefaults(CoreComponentSize::xs),
                         CoreFormLabelStyle::sizeDefaults(CoreComponentSize::xl2));
    // Differs only by the optional surfaceColor, which does take part in equality, unlike the
    // enabled flag tested below.
    expectValueSemantics("CoreThemeOption", CoreThemeOption{.label = "Ocean", .primaryColor = primary},
                         CoreThemeOption{.label = "Ocean", .primaryColor = primary, .surfaceColor = primary});
}

TEST(CoreStyleRecords, FieldlessRecordsAreAllEqual)
{
    // With no fields to compare, two separate objects must be equal, and the hash must not depend
    // on anything specific to an object, such as its address.
    EXPECT_EQ(CoreLabelTheme{}, CoreLabelTheme{});
    EXPECT_EQ(qHash(CoreLabelTheme{}), qHash(CoreLabelTheme{}));
}

TEST(CoreStyleRecords, ThemeOptionEqualityIgnoresEnabledAndSoDoesItsHash)
{
    // The two options differ in enabled alone, so the result rests on that flag being skipped.
    const CoreThemeOption on{.label = "Ocean", .primaryColor = primary, .enabled = true};
    const CoreThemeOption off{.label = "Ocean", .primaryColor = primary, .enabled = false};
    EXPECT_EQ(on, off);
    // The hash has to skip the same field as equality. If it mixed in enabled, two equal options
    // could hash differently and a hash container could miss a stored entry.
    EXPECT_EQ(qHash(on), qHash(off));
}
