// The command search bar's resolver: the size rows, the caller's style replacing and merging, the
// colours and the wash of each state.

#include "vexa_kit/command/command_search_style.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;

// Checks how a size row, the theme's scaling and an optional caller's style combine into the
// resolved values of the command search bar. The tests resolve a style and compare it with literal
// sizes, or with colours and font sizes worked out from the same theme. The first covers each size
// at two scalings, the second the colours and state washes at medium size, and the third a partial
// caller's style laid over the large row. Some resolved sizes are already scaled and others are
// not, so code that uses them must not scale all of them alike.
TEST(CommandSearchStyle, SizeRowsScale)
{
    struct Case {
        CoreCommandSize size;
        double height, start, end, gap, radius, icon;
        CoreTextStyleToken role;
    };
    const Case cases[] = {
            {CoreCommandSize::sm, 32, 12, 8, 8, 8, 16, CoreTextStyleToken::bodySmall},
            {CoreCommandSize::md, 40, 12, 10, 8, 10, 18, CoreTextStyleToken::bodyMedium},
            {CoreCommandSize::lg, 48, 16, 12, 12, 12, 20, CoreTextStyleToken::bodyLarge},
    };
    // Scaling 1 alone could not tell scaled fields from unscaled ones. At 2 the medium row gives
    // height 80, padding 24 and 20 and radius 20, while the gap stays 8 and the icon 18.
    for (const double s : {1.0, 2.0}) {
        const ThemeData theme = presetLightTheme().copyWith({.scaling = s});
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << int(c.size) << " at " << s);
            const ResolvedCommandSearch r = resolveCommandSearch(theme, false, c.size, std::nullopt);
            EXPECT_EQ(r.height, c.height * s);
            EXPECT_EQ(r.padding, QMarginsF(c.start, 0, c.end, 0) * s);
            EXPECT_TRUE(r.directionalPadding);
            EXPECT_EQ(r.borderRadius, c.radius * s);
            EXPECT_EQ(r.gap, c.gap);
            EXPECT_EQ(r.iconSize, c.icon);
            EXPECT_EQ(r.placeholderStyle.style.fontSize,
                      CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = c.role}, theme).fontSize);
            EXPECT_EQ(r.clickableStyle.borderRadius, (CoreBorderRadius{c.radius, c.radius, c.radius, c.radius}))
                    << "the focus ring takes the unconverted radius";
            // Disabled content is not faded as a whole; the disabled state has its own placeholder
            // and background colours instead.
            EXPECT_EQ(r.clickableStyle.disabledOpacity, 1.0);
        }
    }
}

TEST(CommandSearchStyle, MediumColoursAndWashes)
{
    const ThemeData theme = presetLightTheme();
    const ResolvedCommandSearch r = resolveCommandSearch(theme, false, CoreCommandSize::md, std::nullopt);
    EXPECT_EQ(r.iconColor, surfaceTokenColour(theme, T::onSurfaceVariant));
    EXPECT_EQ(r.placeholderStyle.color(), surfaceTokenColour(theme, T::onSurfaceVariant));
    EXPECT_EQ(r.disabledPlaceholderStyle.color(), surfaceTokenColour(theme, T::disabledContent));
    EXPECT_EQ(r.backgroundColor, surfaceTokenColour(theme, T::surfaceContainer));
    EXPECT_EQ(r.disabledBackgroundColor, surfaceTokenColour(theme, T::disabledContainer));

    const QColor hover = surfaceTokenColour(theme, T::onSurface, 0.08);
    const QColor pressed = surfaceTokenColour(theme, T::onSurface, 0.12);
    struct Case {
        bool hovered, focused, pressed;
        QColor wash;
    };
    // Washes replace each other and do not add up. Hover and focus share the 0.08 wash, and having
    // both is no stronger than having one; pressed takes precedence with 0.12. At rest the wash is
    // fully transparent.
    const Case cases[] = {
            {false, false, false, QColor(0, 0, 0, 0)},
            {true, false, false, hover},
            {false, true, false, hover},
            {true, true, false, hover},
            {false, false, true, pressed},
            {true, true, true, pressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hovered << c.focused << c.pressed);
        EXPECT_EQ(r.wash(c.hovered, c.focused, c.pressed), c.wash);
    }
}

TEST(CommandSearchStyle, CallersStyleReplacesAndMerges)
{
    const ThemeData theme = presetLightTheme().copyWith({.scaling = 2});
    // Each field is set, but the icon and label records only carry a colour, which shows merging:
    // what they leave unset must come from the size row. Lengths are given unscaled.
    const CoreCommandSearchStyle style{.height = 36,
                                       .padding = CoreEdgeInsets(4, 2, 6, 2),
                                       .gapStyle = CoreGapStyle{.size = 5},
                                       .borderRadius = CoreBorderRadius{3, 3, 3, 3},
                                       .iconStyle = CoreIconStyle{.color = CoreColor::fromToken(T::primary)},
                                       .labelStyle = CoreTextStyle{.color = CoreColor::fromToken(T::error)}};
    // At scaling 2 the height 36 becomes 72 and the padding 4, 2, 6, 2 becomes 8, 4, 12, 4, while
    // the gap stays 5. The large row's own 48 and 16/12 no longer appear.
    const ResolvedCommandSearch r = resolveCommandSearch(theme, false, CoreCommandSize::lg, style);
    EXPECT_EQ(r.height, 72);
    EXPECT_EQ(r.padding, QMarginsF(8, 4, 12, 4));
    // Padding from the size row is marked as start and end; padding from the caller is taken as
    // plain left and right, so it is not to be flipped for right-to-left text.
    EXPECT_FALSE(r.directionalPadding);
    EXPECT_EQ(r.borderRadius, 6);
    EXPECT_EQ(r.gap, 5);
    EXPECT_EQ(r.iconSize, 20) << "the row's size stays under the caller's colour";
    EXPECT_EQ(r.iconColor, surfaceTokenColour(theme, T::primary));
    EXPECT_EQ(r.placeholderStyle.color(), surfaceTokenColour(theme, T::error));
    EXPECT_EQ(r.placeholderStyle.style.fontSize,
              CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = CoreTextStyleToken::bodyLarge}, theme).fontSize);
}

} // namespace
} // namespace varnel::vexa_kit
