// The select's resolver: the trigger record for the enabled and disabled field, the option rows and
// their highlight, the chevron by size and its colour, the panel's measures and the empty text.

#include "vexa_kit/select/select_resolver.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;

// Calls resolveSelect with the light preset theme, an enabled flag, an optional caller's style and
// a size, and compares the record it returns with token colours, plain numbers and the style's own
// effective getters. No view or scene is built, so a failure here points at the resolver or the
// style defaults and not at QML. The theme helper changes the scaling alone, which keeps the
// colour expectations tied to one preset.
ThemeData selectTheme(double scaling)
{
    return presetLightTheme().copyWith({.scaling = scaling});
}

TEST(SelectResolver, PanelMeasuresAndEmptyPaddingScale)
{
    // A factor of 1.0 alone would pass with no scaling at all. At 1.5 the panel height has to be
    // 450 and the spacing 3, which also catches a measure scaled twice.
    for (const double s : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(s);
        const ResolvedSelect r = resolveSelect(selectTheme(s), true, std::nullopt, CoreSelectSize::md);
        EXPECT_DOUBLE_EQ(r.maxPanelHeight, 300 * s);
        EXPECT_DOUBLE_EQ(r.optionSpacing, 2 * s);
        EXPECT_DOUBLE_EQ(r.emptyPadding.left(), 12 * s);
        EXPECT_DOUBLE_EQ(r.emptyPadding.right(), 12 * s);
        EXPECT_DOUBLE_EQ(r.emptyPadding.top(), 8 * s);
        EXPECT_DOUBLE_EQ(r.emptyPadding.bottom(), 8 * s);
    }
    const ThemeData theme = selectTheme(1);
    EXPECT_EQ(resolveSelect(theme, true, std::nullopt, CoreSelectSize::sm).emptyTextStyle.color(),
              surfaceTokenColour(theme, T::onSurfaceVariant));
}

TEST(SelectResolver, ChevronSizeFollowsTheSelectSizeAndOptionsTheSameMenuItemSize)
{
    struct Case {
        CoreSelectSize size;
        double chevron;
        CoreMenuItemSize item;
    };
    const Case cases[] = {
            {CoreSelectSize::sm, 14, CoreMenuItemSize::sm},
            {CoreSelectSize::md, 16, CoreMenuItemSize::md},
            {CoreSelectSize::lg, 18, CoreMenuItemSize::lg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.size));
        // The theme's factor of 2 gives this check its force: if the resolver scaled the chevron,
        // sm would come out as 28 instead of 14, which a factor of 1 would hide.
        EXPECT_DOUBLE_EQ(resolveSelect(selectTheme(2), true, std::nullopt, c.size).chevronSize(), c.chevron)
                << "the icon view scales it";
        EXPECT_EQ(selectMenuItemSize(c.size), c.item);
    }
}

TEST(SelectResolver, EnabledChevronIsPlaceholderColouredOverTheCallersColourDisabledKeepsTheCallers)
{
    const ThemeData theme = selectTheme(1);
    // Size and colour are both set because they follow different rules: the size 20 is kept in
    // place of sm's 14, while the colour is kept only when the field is disabled.
    const CoreSelectStyle caller{.iconStyle = CoreIconStyle{.size = 20, .color = CoreColor::fromToken(T::primary)}};

    const ResolvedSelect enabled = resolveSelect(theme, true, caller, CoreSelectSize::sm);
    EXPECT_DOUBLE_EQ(enabled.chevronSize(), 20) << "the caller's size wins over the size row";
    EXPECT_EQ(enabled.chevronColor, surfaceTokenColour(theme, T::placeholder));

    const ResolvedSelect disabled = resolveSelect(theme, false, caller, CoreSelectSize::sm);
    EXPECT_EQ(disabled.chevronColor, surfaceTokenColour(theme, T::primary));

    const ResolvedSelect plainDisabled = resolveSelect(theme, false, std::nullopt, CoreSelectSize::sm);
    EXPECT_FALSE(plainDisabled.hasChevronColor()) << "left to the disabled field's own suffix colour";
}

TEST(SelectResolver, TriggerRecordIsTheEnabledOrDisabledOneWithTheCallersFieldsLast)
{
    // Only minHeight is set, so placeholderStyle in the enabled record has to come from the
    // defaults and 40 from the caller.
    const CoreSelectStyle caller{.triggerStyle = CoreTextFieldStyle{.minHeight = 40}};
    const ThemeData theme = selectTheme(1);

    const ResolvedSelect enabled = resolveSelect(theme, true, caller, CoreSelectSize::md);
    EXPECT_EQ(enabled.triggerStyle, caller.effectiveTriggerStyle());
    ASSERT_TRUE(enabled.triggerStyle.placeholderStyle);
    EXPECT_EQ(enabled.triggerStyle.minHeight, 40);

    const ResolvedSelect disabled = resolveSelect(theme, false, caller, CoreSelectSize::md);
    EXPECT_EQ(disabled.triggerStyle, caller.effectiveDisabledTriggerStyle());
    EXPECT_FALSE(disabled.triggerStyle.placeholderStyle) << "the disabled look owns the text colours";
}

TEST(SelectResolver, HighlightedRowIsTheOptionRowWithAFaintOnSurfaceFill)
{
    const ResolvedSelect r = resolveSelect(selectTheme(1), true, std::nullopt, CoreSelectSize::md);
    EXPECT_EQ(r.optionStyle, CoreSelectStyle{}.effectiveOptionStyle());
    EXPECT_FALSE(r.optionStyle.backgroundColor);
    // Taken as a copy so that its fill can be cleared: the plain row has no background, and with
    // the fill gone the two styles must compare equal.
    CoreMenuItemStyle highlighted = r.highlightedOptionStyle;
    ASSERT_TRUE(highlighted.backgroundColor);
    EXPECT_EQ(*highlighted.backgroundColor, CoreColor::fromToken(T::onSurface, 0.03));
    highlighted.backgroundColor.reset();
    EXPECT_EQ(highlighted, r.optionStyle) << "nothing else differs";
    EXPECT_TRUE(r.optionItemStyle().canConvert<CoreMenuItemStyle>());
}

} // namespace
} // namespace varnel::vexa_kit
