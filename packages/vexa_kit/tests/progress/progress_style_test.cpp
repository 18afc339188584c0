// The progress bar's resolver and its plain rules: the fill and track colours, corners and heights,
// the durations under reduced motion, the fraction of a value (clamped, and empty for 0 of 0 or a
// value that is not a number), the percent read out, and the indeterminate segment's path.

#include "vexa_kit/progress/progress_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>
#include <limits>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;
using T = CoreColorTokens;

// Each call takes the theme, the reduced motion flag, an optional caller's style, the tone and the
// size. The blocks change one or two of these at a time, so a failing block points at the input
// that broke.
TEST(ProgressResolver, TonesSizesAndTheTrackFallbacks)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedProgress sm = resolveProgress(theme, false, std::nullopt, CoreProgressTone::primary, CoreProgressSize::sm);
    EXPECT_EQ(sm.height, 6);
    // A radius of at least half the height (3 of 6) turns both ends into half circles.
    EXPECT_GE(sm.radius(), sm.height / 2) << "fully rounded";
    EXPECT_EQ(sm.fillColor, surfaceTokenColour(theme, T::primary));
    EXPECT_EQ(sm.trackColor, surfaceTokenColour(theme, T::surfaceContainerHigh));
    EXPECT_EQ(sm.fillDuration, 300ms);
    EXPECT_EQ(sm.period, 1500ms);

    const ResolvedProgress destructive = resolveProgress(theme.copyWith({.scaling = 2}), false, std::nullopt,
                                                         CoreProgressTone::destructive, CoreProgressSize::xl);
    EXPECT_EQ(destructive.height, 32);
    EXPECT_EQ(destructive.fillColor, surfaceTokenColour(theme, T::error));

    // With an opacity but no track colour, the track falls back to the tone's own colour at 0.3 of
    // its alpha. rgb() leaves the alpha out, so alpha is compared apart, within one 8-bit step.
    const ResolvedProgress faded = resolveProgress(theme, false, CoreProgressStyle{.trackOpacity = 0.3},
                                                   CoreProgressTone::success, CoreProgressSize::md);
    const QColor success = surfaceTokenColour(theme, T::success);
    EXPECT_EQ(faded.trackColor.rgb(), success.rgb());
    EXPECT_NEAR(faded.trackColor.alphaF(), success.alphaF() * 0.3, 1.0 / 255);

    // An explicit track colour wins over the opacity: 0xff040506 stays opaque although 0.3 is set
    // beside it.
    const ResolvedProgress styled = resolveProgress(
            theme, false, CoreProgressStyle{.fillColor = CoreColor(0xff010203), .trackColor = CoreColor(0xff040506), .trackOpacity = 0.3, .height = 3},
            CoreProgressTone::primary, CoreProgressSize::lg);
    EXPECT_EQ(styled.fillColor, QColor(0xff010203));
    EXPECT_EQ(styled.trackColor, QColor(0xff040506));
    EXPECT_EQ(styled.height, 3);

    const ResolvedProgress reduced = resolveProgress(theme, true, std::nullopt, CoreProgressTone::primary, CoreProgressSize::sm);
    EXPECT_EQ(reduced.fillDuration, 0ms);
    EXPECT_EQ(reduced.period, 1500ms) << "the segment keeps moving";
}

TEST(ProgressFraction, ClampsAndTreatsWhatIsNotANumberAsEmpty)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value, min, max, fraction;
        const char* text;
    };
    // An empty range has no share to divide, so the side of min decides: 1 in 0..0 is full, 0 and
    // -1 are empty. The last row fixes the rounding: 0.5 percent reads as 1%, not 0%.
    const Case cases[] = {
            {1.5, 0, 1, 1, "100%"}, {-1, 0, 1, 0, "0%"},   {0.42, 0, 1, 0.42, "42%"}, {3, 0, 4, 0.75, "75%"},
            {0, 0, 0, 0, "0%"},     {1, 0, 0, 1, "100%"}, {-1, 0, 0, 0, "0%"},       {nan, 0, 1, 0, "0%"},
            {0.005, 0, 1, 0.005, "1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " of " << c.min << ".." << c.max);
        const double fraction = progressFraction(c.value, c.min, c.max);
        EXPECT_DOUBLE_EQ(fraction, c.fraction);
        EXPECT_EQ(progressValueText(fraction), QString::fromUtf8(c.text));
    }
}

// On a track 200 wide the segment is 0.35 * 200 = 70, so its left edge travels 270, from -70 to
// 200. Halfway through the loop it stands at 65.
TEST(ProgressIndeterminate, TheSegmentEntersFromBeyondTheLeftAndLeavesBeyondTheRight)
{
    EXPECT_DOUBLE_EQ(indeterminateSegmentLeft(200, 0.35, 0), -70);
    EXPECT_NEAR(indeterminateSegmentLeft(200, 0.35, 0.5), -70 + 270 * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(indeterminateSegmentLeft(200, 0.35, 1), 200);
    // Adding 70 turns the position into the distance covered since the start; at a tenth of the
    // loop that is under the 27 of a steady pace.
    EXPECT_LT(indeterminateSegmentLeft(200, 0.35, 0.1) + 70, 270 * 0.1) << "it eases in";
}

} // namespace
} // namespace varnel::vexa_kit
