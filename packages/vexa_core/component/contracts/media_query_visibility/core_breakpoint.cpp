/*
 * Maps viewport widths to breakpoints and breakpoints to layout tiers. One table of minimum widths
 * drives both, and tier limits are read through it rather than repeated.
 */
#include "vexa_core/component/contracts/media_query_visibility/core_breakpoint.h"

#include <array>

namespace varnel::vexa_core {

namespace {
// Indexed by the enum value, so the order must match CoreBreakpoint, and the widths must ascend
// for the search below.
constexpr std::array<double, 6> kMinWidths{0, 640, 768, 1024, 1280, 1536};
} // namespace

double minWidthOf(CoreBreakpoint breakpoint) { return kMinWidths[size_t(breakpoint)]; }

CoreBreakpoint tierStart(CoreBreakpointTier tier)
{
    switch (tier) {
    case CoreBreakpointTier::mobile: return CoreBreakpoint::xs;
    case CoreBreakpointTier::tablet: return CoreBreakpoint::md;
    case CoreBreakpointTier::desktop: break;
    }
    return CoreBreakpoint::lg;
}

// Keeps the last match: 800 passes 0, 640 and 768, giving md.
CoreBreakpoint breakpointForWidth(double width)
{
    CoreBreakpoint found = CoreBreakpoint::xs;
    for (size_t i = 0; i < kMinWidths.size(); ++i) {
        // A NaN width compares false everywhere and stays at xs.
        if (kMinWidths[i] <= width)
            found = CoreBreakpoint(i);
    }
    return found;
}

// Compares widths from the widest tier down: xl (1280) reaches 1024 and is desktop, sm (640)
// misses 768 and is mobile.
CoreBreakpointTier toTier(CoreBreakpoint breakpoint)
{
    const double width = minWidthOf(breakpoint);
    if (width >= minWidthOf(tierStart(CoreBreakpointTier::desktop)))
        return CoreBreakpointTier::desktop;
    if (width >= minWidthOf(tierStart(CoreBreakpointTier::tablet)))
        return CoreBreakpointTier::tablet;
    return CoreBreakpointTier::mobile;
}

} // namespace varnel::vexa_core
