/*
 * Pins the timing maths and tone rows of the loading indicators. A dot's index and the elapsed
 * periods give a phase from 0 up to but not including 1, and a phase gives an opacity.
 */
#include "vexa_core/component/contracts/loading/core_loading_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace varnel::vexa_core;
using namespace std::chrono_literals;

TEST(CoreLoadingStyle, DotOpacityOverOnePeriod)
{
    // The opacity runs in straight lines through 1.0 at 0, 0.3 at a third, 0.6 at two thirds and
    // 1.0 again at 1. Phase 0.5 lies midway between 0.3 and 0.6, giving 0.45, and both 1.5 and
    // -0.5 wrap to it.
    const struct {
        double phase, opacity;
    } cases[] = {
            {0, 1.0}, {1.0 / 3, 0.3}, {0.5, 0.45}, {2.0 / 3, 0.6}, {5.0 / 6, 0.8}, {1, 1.0},
            {1.5, 0.45}, {-0.5, 0.45}, {1.0 / 6, 0.65},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CoreLoadingStyle::dotOpacityAt(c.phase), c.opacity, 1e-12) << "phase " << c.phase;
    EXPECT_EQ(CoreLoadingStyle::dotOpacityAt(std::numeric_limits<double>::quiet_NaN()), 1.0);
    EXPECT_EQ(CoreLoadingStyle::dotOpacityAt(std::numeric_limits<double>::infinity()), 1.0);
}

TEST(CoreLoadingStyle, DotWavePhaseWrapsIntoTheUnitInterval)
{
    // Each dot lags by a third of a period: 0 - 1/3 wraps to 2/3.
    EXPECT_EQ(CoreLoadingStyle::dotWavePhase(1, 0), 0.6666666666666667);
    EXPECT_EQ(CoreLoadingStyle::dotWavePhase(0, 1.25), 0.25);
    EXPECT_EQ(CoreLoadingStyle::dotWavePhase(0, -0.25), 0.75);
    EXPECT_NEAR(CoreLoadingStyle::dotWavePhase(2, 0.5), 5.0 / 6, 1e-12);
    // A third cancels the lag of dot 1, the edge where a tiny negative remainder plus one could
    // round up to 1.
    for (const double t : {0.0, 0.3333333333333333, 0.999999, 7.0, -1e-18}) {
        const double phase = CoreLoadingStyle::dotWavePhase(1, t);
        EXPECT_GE(phase, 0) << t;
        EXPECT_LT(phase, 1) << t;
    }
}

TEST(CoreLoadingStyle, ToneRowsAndPeriods)
{
    using T = CoreColorTokens;
    EXPECT_EQ(CoreLoadingStyle::toneDefaults(CoreLoadingTone::primary),
              (CoreLoadingStyle{.color = CoreColor::fromToken(T::primary),
                                .trackColor = CoreColor::fromToken(T::surfaceContainerHigh)}));
    const CoreLoadingStyle& inverse = CoreLoadingStyle::toneDefaults(CoreLoadingTone::inverse);
    EXPECT_EQ(inverse.trackColor, std::nullopt);
    EXPECT_EQ(inverse.trackOpacity, 0.25);
    EXPECT_EQ(CoreLoadingStyle::periodFor(CoreLoadingVariant::bar), 1500ms);
    EXPECT_EQ(CoreLoadingStyle::periodFor(CoreLoadingVariant::pulse), 1000ms);
}
