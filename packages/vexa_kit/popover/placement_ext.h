#pragma once
// A popover placement as the engine's arguments. "Start" is always left or top and "End" right or
// bottom, whatever the text direction.

#include "vexa_core/component/contracts/popover/core_popover_placement.h"

#include <QPointF>

namespace varnel::vexa_kit {

// The panel's point that touches the anchor.
QPointF toPopoverAlignment(vexa_core::CorePopoverPlacement placement);
// The anchor's point the panel touches.
QPointF toAnchorAlignment(vexa_core::CorePopoverPlacement placement);
// The gap as an offset away from the anchor.
QPointF toPopoverOffset(vexa_core::CorePopoverPlacement placement, double gap);

} // namespace varnel::vexa_kit
