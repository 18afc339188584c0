/*
 * Tests the width breakpoints and the arithmetic and enumerations behind scrollbars. A width is
 * mapped to a breakpoint and that in turn to a coarser device tier. The scrollbar part computes
 * how thick an active thumb may get and how far along its axis a scroll offset lies, with odd
 * input reduced to plain results.
 */
#include "vexa_core/component/contracts/media_query_visibility/core_breakpoint.h"
#include "vexa_core/component/contracts/scrollbar/scrollbar_axis.h"
#include "vexa_core/component/contracts/scrollbar/scrollbar_percent.h"
#include "vexa_core/component/contracts/scrollbar/scrollbar_thumb_geometry.h"
#include "vexa_core/component/contracts/scrollbar/scrollbar_visibility.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varnel::vexa_core;

TEST(CoreBreakpoint, ForWidthPicksTheLastBreakpointReached)
{
    // Lower bounds are inclusive: 640 is already sm while 639.9 is still xs. Two breakpoints can
    // share a tier, as xs and sm do, and negative or NaN widths land on the smallest breakpoint.
    const struct {
        double width;
        CoreBreakpoint breakpoint;
        CoreBreakpointTier tier;
    } cases[] = {
            {639.9, CoreBreakpoint::xs, CoreBreakpointTier::mobile},
            {640, CoreBreakpoint::sm, CoreBreakpointTier::mobile},
            {768, CoreBreakpoint::md, CoreBreakpointTier::tablet},
            {1023.5, CoreBreakpoint::md, CoreBreakpointTier::tablet},
            {1024, CoreBreakpoint::lg, CoreBreakpointTier::desktop},
            {5000, CoreBreakpoint::xxl, CoreBreakpointTier::desktop},
            {-1, CoreBreakpoint::xs, CoreBreakpointTier::mobile},
            {std::numeric_limits<double>::quiet_NaN(), CoreBreakpoint::xs, CoreBreakpointTier::mobile},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(breakpointForWidth(entry.width), entry.breakpoint) << entry.width;
        EXPECT_EQ(toTier(breakpointForWidth(entry.width)), entry.tier) << entry.width;
    }
    EXPECT_EQ(toString(CoreBreakpoint::xxl), QStringLiteral("CoreBreakpoint.xxl"));
    EXPECT_EQ(toString(CoreBreakpointTier::tablet), QStringLiteral("CoreBreakpointTier.tablet"));
}

TEST(CoreScrollbarThumbGeometry, ActiveThumbStaysInsideTheRestingFootprint)
{
    // The resting footprint is 6 + 2 * 2 = 10. An active thickness of 8 fits and leaves (10 - 8) /
    // 2 = 1 on each side; 20 is cut to 10 with no inset, and -3 is raised to 0 with an inset of 5.
    const struct {
        CoreScrollbarThumbGeometry geometry;
        double thickness, inset;
    } cases[] = {{{6, 8, 2}, 8, 1}, {{6, 20, 2}, 10, 0}, {{6, -3, 2}, 0, 5}};
    for (const auto& entry : cases) {
        EXPECT_EQ(entry.geometry.activeThickness(), entry.thickness) << entry.geometry.toString().toStdString();
        EXPECT_EQ(entry.geometry.activeInset(), entry.inset) << entry.geometry.toString().toStdString();
    }
}

TEST(ScrollbarPercent, PercentOfAxis)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halves round up, so 0.5 of 100 gives 1. Finite offsets outside the extent are limited to 0
    // and 100, but an infinite offset gives 0, not 100, as does an extent that is zero, negative
    // or not finite.
    const struct {
        double offset, extent;
        int percent;
    } cases[] = {{50, 200, 25}, {0.5, 100, 1}, {-10, 100, 0}, {300, 200, 100}, {10, 0, 0},
                 {10, inf, 0},  {10, nan, 0},  {inf, 100, 0}, {nan, 100, 0},   {10, -5, 0}};
    for (const auto& entry : cases)
        EXPECT_EQ(scrollbarPercentOfAxis(entry.offset, entry.extent), entry.percent) << entry.offset << " / " << entry.extent;
}

TEST(ScrollbarEnumerations, KeepTheirIndicesAndNames)
{
    EXPECT_EQ(int(CoreScrollbarAxis::horizontal), 2);
    EXPECT_EQ(toString(CoreScrollbarAxis::both), QStringLiteral("CoreScrollbarAxis.both"));
    // The enumerator needs its underscore because auto is a C++ keyword; the printed name drops
    // it.
    EXPECT_EQ(toString(CoreScrollbarVisibility::auto_), QStringLiteral("CoreScrollbarVisibility.auto"));
    EXPECT_EQ(toString(CoreScrollbarVisibility::hidden), QStringLiteral("CoreScrollbarVisibility.hidden"));
}
