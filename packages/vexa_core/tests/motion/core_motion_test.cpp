/*
 * Covers four small helpers that do not depend on one another: shortening of durations under
 * reduced motion, cubic Bézier easing, the choice whether focus shows a ring, and the brightness
 * values.
 */
#include "vexa_core/motion/core_cubic_bezier_transform.h"
#include "vexa_core/motion/core_reduced_motion.h"
#include "vexa_core/theme/core_brightness.h"
#include "vexa_core/util/core_input_focus_modality.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using namespace std::chrono_literals;
using std::chrono::microseconds;

TEST(CoreReducedMotion, DropsShortDurationsOnlyWhenReduced)
{
    // Under reduced motion a duration becomes zero if its whole milliseconds lie between 1 and
    // 500. 500999us counts as 500 and is dropped, while 500us counts as 0 and stays, like zero and
    // negative durations.
    const struct {
        microseconds duration;
        bool reduced;
        microseconds expected;
    } cases[] = {{150ms, true, 0us},     {500ms, true, 0us},        {501ms, true, 501ms}, {500us, true, 500us},
                 {1ms, true, 0us},       {500999us, true, 0us},     {150ms, false, 150ms}, {0us, true, 0us},
                 {-200ms, true, -200ms}, {2s, true, 2s}};
    for (const auto& c : cases)
        EXPECT_EQ(CoreReducedMotion::resolve(c.duration, c.reduced), c.expected) << c.duration.count();
}

TEST(CoreCubicBezierTransform, EasesBetweenFixedEnds)
{
    // The two x values come first, then the two y values. The curve is symmetric about its middle,
    // so 0.5 maps to 0.5.
    const CoreCubicBezier easeInOut{0.42, 0.58, 0, 1};
    EXPECT_NEAR(CoreCubicBezierTransform::transform(easeInOut, 0.5), 0.5, 1e-12);
    EXPECT_EQ(CoreCubicBezierTransform::transform(easeInOut, -0.1), 0);
    EXPECT_EQ(CoreCubicBezierTransform::transform(easeInOut, 1.2), 1);
    EXPECT_LT(CoreCubicBezierTransform::transform(easeInOut, 0.25), 0.25);
    EXPECT_GT(CoreCubicBezierTransform::transform(easeInOut, 0.75), 0.75);
    // The linear curve returns its input.
    const CoreCubicBezier linear{1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3};
    // Control points at one third and two thirds on the diagonal make x and y run evenly, so the
    // solver must give back its input.
    for (double t : {0.1, 0.3, 0.77})
        EXPECT_NEAR(CoreCubicBezierTransform::transform(linear, t), t, 1e-12);
    // ease (0.25, 0.1, 0.25, 1) at 0.5 is 0.8024033877399112 by the reference solver.
    EXPECT_NEAR(CoreCubicBezierTransform::transform(CoreCubicBezier{0.25, 0.25, 0.1, 1}, 0.5), 0.8024033877399112, 1e-9);
}

TEST(CoreInputFocusModality, PointerFocusHidesTheRingOnce)
{
    CoreInputFocusModality modality;
    EXPECT_TRUE(modality.focus(true));
    EXPECT_FALSE(modality.focus(false));
    modality.pointerDown();
    // The pointer press suppresses one focus and is used up by it, so the next focus shows the
    // ring again.
    EXPECT_FALSE(modality.focus(true));
    EXPECT_TRUE(modality.focus(true));
    modality.pointerDown();
    // Blur also clears a pending press; otherwise it would hide the ring on a later, unrelated
    // focus.
    modality.blur();
    EXPECT_TRUE(modality.focus(true));
}

TEST(CoreBrightness, LightComesFirst)
{
    // The numeric value is pinned because code that stores or indexes by it would change meaning
    // if the order did.
    EXPECT_EQ(int(CoreBrightness::light), 0);
    EXPECT_EQ(toString(CoreBrightness::dark), QStringLiteral("CoreBrightness.dark"));
}
