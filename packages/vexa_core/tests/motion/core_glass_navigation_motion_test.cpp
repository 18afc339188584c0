/*
 * Exercises the spring motion that carries a navigation selection to its target, and the single
 * spring beneath it. moveTo() sets the target and whether the selection is held, advance() moves
 * time on in short sub-steps, and configure() can switch to reduced motion. Position, activation
 * and swell are separate springs, and the motion is settled once they have come to rest.
 */
#include "vexa_core/motion/core_glass_navigation_motion.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace varnel::vexa_core;

TEST(CoreGlassNavigationMotion, IgnoresEmptyAndInvalidSteps)
{
    CoreGlassNavigationMotion motion(1);
    motion.moveTo(3, false);
    // All four steps run on the same motion, so a bad value that leaked into the state would also
    // fail the later rounds.
    for (double dt : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        motion.advance(dt);
        EXPECT_EQ(motion.position().value, 1);
        EXPECT_EQ(motion.lastSubSteps(), 0);
    }
}

TEST(CoreGlassNavigationMotion, CutsStepsIntoAtMostOneHundredTwentiethOfASecond)
{
    // The count is the step times 120, rounded up: 0.01 gives 1.2 and so 2, and 0.008 gives 0.96
    // and so 1. For 1/60 and 0.1 the product is whole, and a rounding error upwards would show as
    // 3 or 13.
    const std::pair<double, int> cases[] = {{1.0 / 60, 2}, {0.01, 2}, {0.008, 1}, {0.1, 12}};
    for (const auto& [dt, steps] : cases) {
        CoreGlassNavigationMotion motion;
        motion.moveTo(1, false);
        motion.advance(dt);
        EXPECT_EQ(motion.lastSubSteps(), steps) << dt;
    }
}

TEST(CoreGlassNavigationMotion, LongFrameSnapsOntoTheTarget)
{
    CoreGlassNavigationMotion motion;
    motion.moveTo(3, false);
    motion.advance(0.6);
    EXPECT_EQ(motion.position().value, 3);
    EXPECT_EQ(motion.position().velocity, 0);
    EXPECT_TRUE(motion.isSettled());
}

TEST(CoreGlassNavigationMotion, HeldSelectionSettlesEngaged)
{
    CoreGlassNavigationMotion motion;
    motion.configure(false, 48);
    motion.moveTo(2, true);
    motion.advance(1.0 / 60);
    EXPECT_FALSE(motion.isSettled());
    EXPECT_GT(motion.energy(), 0);
    // The limit of 600 frames, ten seconds, makes a motion that never settles fail instead of
    // hanging.
    for (int frame = 0; frame < 600 && !motion.isSettled(); ++frame)
        motion.advance(1.0 / 60);
    EXPECT_TRUE(motion.isSettled());
    EXPECT_EQ(motion.position().value, 2);
    // A held selection rests at its engaged levels, not at zero.
    EXPECT_EQ(motion.activation(), 1);
    EXPECT_EQ(motion.swellSpring().value, 0.03);
}

TEST(CoreGlassNavigationMotion, ReducedMotionSnapsEverything)
{
    CoreGlassNavigationMotion motion;
    motion.moveTo(4, true);
    motion.advance(0.05);
    // Switching in mid-flight finishes the move at once, without another advance(), and drops
    // activation and swell although the selection is still held.
    motion.configure(true, 48);
    EXPECT_EQ(motion.position().value, 4);
    EXPECT_EQ(motion.activationSpring().value, 0);
    EXPECT_EQ(motion.swellSpring().value, 0);
    EXPECT_TRUE(motion.isSettled());
    motion.moveTo(1, true);
    EXPECT_EQ(motion.position().value, 1);
    motion.advance(0.05);
    EXPECT_EQ(motion.position().value, 1);
}

TEST(CoreGlassNavigationMotion, DirectionAndSwellOrigin)
{
    CoreGlassNavigationMotion motion;
    motion.configure(false, 100);
    motion.moveTo(10, false);
    motion.advance(0.05);
    EXPECT_EQ(motion.direction(), 1); // clamped
    // Between 0 and 1 the origin is 0.875 - 0.75 t, so 0.5 gives 0.5. Values outside are clamped
    // to the nearer end.
    const std::pair<double, double> origins[] = {{0, 0.875}, {0.5, 0.5}, {1, 0.125}, {2, 0.125}, {-1, 0.875}};
    for (const auto& [t, origin] : origins)
        EXPECT_DOUBLE_EQ(CoreGlassNavigationMotion::barSwellOrigin(t), origin) << t;
}

TEST(CoreGlassSpring, EachDampingRegimeFollowsTheExactSolution)
{
    // Overdamped, critical and underdamped springs released from 1 all move toward 0 and match a
    // fine numerical integration of the same equation.
    const CoreGlassSpringParameters regimes[] = {{100, 40}, {100, 20}, {100, 5}};
    for (const auto p : regimes) {
        CoreGlassSpring exact{1, 0};
        exact.advance(p, 0.05, 0);
        double x = 1, v = 0;
        const int n = 200000;
        for (int i = 0; i < n; ++i) {
            const double a = -p.stiffness * x - p.damping * v;
            // Velocity is updated before position, which keeps this simple integration stable at
            // its tiny step.
            v += a * (0.05 / n);
            x += v * (0.05 / n);
        }
        EXPECT_NEAR(exact.value, x, 1e-4) << p.damping;
        EXPECT_NEAR(exact.velocity, v, 1e-3) << p.damping;
    }
    CoreGlassSpring nan{std::nan(""), 0};
    // NaN must not count as arrived, or a broken spring would pass for a settled one.
    EXPECT_FALSE(nan.isAt(0));
}
