// The loading indicators' resolver and their place at a moment of the loop: sizes from the style's
// size, the track colour's fallbacks, periods that reduced motion keeps, the dots' wave, the bar's
// sweep and the pulse's ring; and the loop itself, which restarts only for a new period length.

#include "base/testing/fake_time.h"
#include "vexa_kit/progress/loading_animation.h"
#include "vexa_kit/progress/loading_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>
#include <numbers>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;
using T = CoreColorTokens;

// The defaults describe a primary spinner with motion on, so a test names just what it changes.
// The theme is always the unscaled light preset; the scaling test calls resolveLoading itself.
ResolvedLoading loadingWith(const std::optional<CoreLoadingStyle>& style, CoreLoadingTone tone = CoreLoadingTone::primary,
                            CoreLoadingVariant variant = CoreLoadingVariant::spinner, bool reduced = false)
{
    return resolveLoading(presetLightTheme(), reduced, style, tone, variant);
}

// Reads from the same preset as loadingWith, so that expected and resolved colours can be compared
// directly.
QColor loadingToken(const CoreColorToken& token)
{
    return surfaceTokenColour(presetLightTheme(), token);
}

TEST(LoadingResolver, WithoutAStyleASpinnerIsSixteenSquareWithAStrokeOfTwo)
{
    const ResolvedLoading r = loadingWith(std::nullopt);
    EXPECT_EQ(r.size, 16);
    EXPECT_EQ(r.strokeWidth, 2);
    EXPECT_EQ(r.sweep, std::numbers::pi / 2);
    // The defaults fit together: three dots of 4 and two gaps of 2 fill the 16 px box, and the bar
    // is twice as wide as the box.
    EXPECT_EQ(r.dotSize, 4);
    EXPECT_EQ(r.dotGap, 2);
    EXPECT_EQ(r.barWidth, 32);
    EXPECT_EQ(r.barHeight, 2);
    EXPECT_EQ(r.ringRadius, 8) << "a circle, at most half the box";
    EXPECT_EQ(r.color, loadingToken(T::primary));
    EXPECT_EQ(r.trackColor, loadingToken(T::surfaceContainerHigh));
    EXPECT_EQ(r.period, 1000ms);
}

TEST(LoadingResolver, AGivenSizeSetsTheDotsAndTheBarAndScales)
{
    // Dots are a quarter of the size, gaps and the bar's height an eighth, and the bar's width is
    // double: 32 gives 8, 4, 4 and 64.
    const ResolvedLoading r = loadingWith(CoreLoadingStyle{.size = 32});
    EXPECT_EQ(r.dotSize, 8);
    EXPECT_EQ(r.dotGap, 4);
    EXPECT_EQ(3 * r.dotSize + 2 * r.dotGap, r.size) << "the dots fill the box's width";
    EXPECT_EQ(r.barWidth, 64);
    EXPECT_EQ(r.barHeight, 4);

    const ThemeData doubled = presetLightTheme().copyWith({.scaling = 2});
    // A part given by the caller replaces the one derived from the size and is then scaled: dot 5
    // becomes 10, where the size would give 16, and bar height 3 becomes 6. The unset bar width
    // still follows the size, 2 × 32 × 2 = 128. The stroke follows the scaling but not the size: 2
    // becomes 4.
    const ResolvedLoading scaled = resolveLoading(doubled, false, CoreLoadingStyle{.size = 32, .dotSize = 5, .barHeight = 3},
                                                  CoreLoadingTone::primary, CoreLoadingVariant::dots);
    EXPECT_EQ(scaled.size, 64);
    EXPECT_EQ(scaled.dotSize, 10);
    EXPECT_EQ(scaled.barWidth, 128);
    EXPECT_EQ(scaled.barHeight, 6);
    EXPECT_EQ(scaled.strokeWidth, 4);
}

TEST(LoadingResolver, TheTrackFallsBackThroughTheStyleAndTheToneRow)
{
    // Multiplies the alpha that the colour already has instead of replacing it.
    const auto withAlpha = [](QColor c, double factor) {
        c.setAlphaF(float(c.alphaF() * factor));
        return c;
    };
    const QColor onPrimary = loadingToken(T::onPrimary);
    const QColor variant = loadingToken(T::onSurfaceVariant);
    struct Case {
        const char* what;
        std::optional<CoreLoadingStyle> style;
        CoreLoadingTone tone;
        QColor indicator, track;
    };
    // The order of choice is the style's track colour, then its track opacity applied to the
    // indicator's colour, then the tone's row. An opacity of 0 counts as given: the track becomes
    // the primary colour at alpha 0, not the row's container colour.
    const Case cases[] = {
            {"inverse: its own colour at a quarter", std::nullopt, CoreLoadingTone::inverse, onPrimary,
             withAlpha(onPrimary, 0.25)},
            {"neutral: the row's track", std::nullopt, CoreLoadingTone::neutral, variant,
             loadingToken(T::surfaceContainerHigh)},
            {"neutral with a track opacity", CoreLoadingStyle{.trackOpacity = 0.5}, CoreLoadingTone::neutral, variant,
             withAlpha(variant, 0.5)},
            {"track opacity 0", CoreLoadingStyle{.trackOpacity = 0}, CoreLoadingTone::primary,
             loadingToken(T::primary), withAlpha(loadingToken(T::primary), 0)},
            {"a track colour wins over the opacity",
             CoreLoadingStyle{.color = CoreColor(0xff102030), .trackColor = CoreColor(0xff405060), .trackOpacity = 0.5},
             CoreLoadingTone::inverse, QColor(0xff102030), QColor(0xff405060)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ResolvedLoading r = loadingWith(c.style, c.tone);
        EXPECT_EQ(r.color, c.indicator);
        // rgb() leaves the alpha out, so the colour channels are compared exactly and the alpha
        // separately, within one 8-bit step.
        EXPECT_EQ(r.trackColor.rgb(), c.track.rgb());
        EXPECT_NEAR(r.trackColor.alphaF(), c.track.alphaF(), 1.0 / 255);
    }
}

TEST(LoadingResolver, ReducedMotionKeepsThePeriods)
{
    // Both settings run through the same expectations, so a period that reduced motion shortened
    // or zeroed would fail. The bar's loop is the long one at 1500 ms.
    for (const bool reduced : {false, true}) {
        EXPECT_EQ(loadingWith(std::nullopt, CoreLoadingTone::primary, CoreLoadingVariant::spinner, reduced).period, 1000ms);
        EXPECT_EQ(loadingWith(std::nullopt, CoreLoadingTone::primary, CoreLoadingVariant::dots, reduced).period, 1000ms);
        EXPECT_EQ(loadingWith(std::nullopt, CoreLoadingTone::primary, CoreLoadingVariant::bar, reduced).period, 1500ms);
        EXPECT_EQ(loadingWith(std::nullopt, CoreLoadingTone::primary, CoreLoadingVariant::pulse, reduced).period, 1000ms);
    }
}

TEST(LoadingFrame, EachIndicatorAtAMomentOfItsLoop)
{
    // One frame carries the values for all the indicators whatever the variant, so a single
    // resolved style is enough for the arc, the dots, the bar and the ring.
    const ResolvedLoading r = loadingWith(CoreLoadingStyle{.size = 32}, CoreLoadingTone::primary, CoreLoadingVariant::bar);
    const LoadingFrame start = loadingFrameAt(r, 0);
    EXPECT_DOUBLE_EQ(start.arcStart, -std::numbers::pi / 2) << "the top";
    EXPECT_DOUBLE_EQ(start.dotOpacities[0], 1.0);
    EXPECT_NEAR(start.dotOpacities[1], 0.6, 1e-9);
    EXPECT_NEAR(start.dotOpacities[2], 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(start.barSegmentX, 0);
    EXPECT_DOUBLE_EQ(start.ringScale, 0.4) << "the core's size";
    EXPECT_DOUBLE_EQ(start.ringOpacity, 0.2);

    const LoadingFrame half = loadingFrameAt(r, 0.5);
    // Half a turn on from the top: -π/2 + π = π/2.
    EXPECT_DOUBLE_EQ(half.arcStart, std::numbers::pi / 2);
    // The segment is 0.35 of the 64 px bar, 22.4, which leaves 41.6 to travel. It covers that by
    // the middle of the loop and returns in the second half.
    EXPECT_NEAR(half.barSegmentX, 64 - 64 * 0.35, 1e-9) << "the right end at the middle of the loop";
    // The ring grows from 0.4 to 1 while its opacity falls from 0.2 to 0, so half-way it stands at
    // 0.7 and 0.1.
    EXPECT_NEAR(half.ringScale, 0.7, 1e-9);
    EXPECT_NEAR(half.ringOpacity, 0.1, 1e-9);

    const LoadingFrame end = loadingFrameAt(r, 1);
    EXPECT_NEAR(end.barSegmentX, 0, 1e-9) << "and back";
    EXPECT_DOUBLE_EQ(end.ringScale, 1);
    EXPECT_DOUBLE_EQ(end.ringOpacity, 0);

    ResolvedLoading still = r;
    // A period of 0 means no motion, so the progress of 0.5 is ignored and a resting picture is
    // given: all dots full, the ring at full size yet still visible, and the bar's segment at its
    // start.
    still.period = 0ms;
    const LoadingFrame stopped = loadingFrameAt(still, 0.5);
    EXPECT_EQ(stopped.dotOpacities, (std::array<double, 3>{1, 1, 1}));
    EXPECT_EQ(stopped.ringScale, 1);
    EXPECT_EQ(stopped.ringOpacity, 0.2);
    EXPECT_EQ(stopped.barSegmentX, 0);
}

TEST(LoadingAnimation, LoopsEndlesslyAndRestartsOnlyForANewPeriodLength)
{
    // Clock, frame source and scheduler are declared before the loop that uses them, so they
    // outlive it.
    varnel::testing::FakeTime time;
    ManualFrameSource frames;
    FrameScheduler scheduler(&frames);
    LoadingAnimation loop;
    // The scheduler, the clock and the period are set before componentComplete, after which the
    // loop is already running. From then on it depends on the test's time alone.
    loop.setFrameScheduler(&scheduler);
    loop.setClock(&time);
    loop.setPeriod(1000);
    loop.componentComplete();
    ASSERT_TRUE(loop.running());
    // The clock has to move before the tick, because the frame computes its progress from the time
    // it then finds.
    const auto step = [&](std::chrono::milliseconds by) {
        time.advance(by);
        frames.tick();
    };
    step(250ms);
    EXPECT_DOUBLE_EQ(loop.progress(), 0.25);
    // 1250 ms into a 1000 ms loop is 250 ms into the second turn.
    step(1000ms);
    EXPECT_DOUBLE_EQ(loop.progress(), 0.25) << "the next turn";
    // The total is now 1500 ms, so the phase is 0.5. Had setting the equal period restarted the
    // loop, it would be 0.25.
    loop.setPeriod(1000);
    step(250ms);
    EXPECT_DOUBLE_EQ(loop.progress(), 0.5) << "the same length keeps the phase";

    // A new length starts again from 0 at once, before any frame. 750 of 1500 ms is then half a
    // turn.
    loop.setPeriod(1500);
    EXPECT_EQ(loop.progress(), 0);
    step(750ms);
    EXPECT_DOUBLE_EQ(loop.progress(), 0.5);

    // A period of 0 stops the loop and puts it back to 0. The frame source must fall idle too, or
    // a stopped indicator would keep the window drawing.
    loop.setPeriod(0);
    EXPECT_FALSE(loop.running());
    EXPECT_EQ(loop.progress(), 0);
    EXPECT_FALSE(frames.active()) << "a stopped loop asks for no frames";
}

} // namespace
} // namespace varnel::vexa_kit
