#pragma once
// The six width breakpoints of the viewport, each beginning at a minimum width in logical pixels,
// and the layout tier each belongs to.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/breakpoint/breakpoint_tier.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreBreakpoint, xs, sm, md, lg, xl, xxl)

// xs 0, sm 640, md 768, lg 1024, xl 1280, xxl 1536.
double minWidthOf(CoreBreakpoint breakpoint);
// The breakpoint at which a tier begins: mobile xs, tablet md, desktop lg.
CoreBreakpoint tierStart(CoreBreakpointTier tier);
// The last breakpoint whose minimum width is at most `width`; xs for a negative width or NaN.
CoreBreakpoint breakpointForWidth(double width);
CoreBreakpointTier toTier(CoreBreakpoint breakpoint);

} // namespace varnel::vexa_core
