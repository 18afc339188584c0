#include "vexa_kit/popover/placement_ext.h"

namespace varnel::vexa_kit {

using vexa_core::CorePopoverPlacement;

namespace {

// The side of the anchor the panel opens on, and where along that side it lines up (-1 start,
// 0 centre, 1 end).
struct PlacementSide {
    QPointF away;
    double along = 0;
};

PlacementSide placementSideOf(CorePopoverPlacement placement)
{
    switch (placement) {
    case CorePopoverPlacement::top: return {{0, -1}, 0};
    case CorePopoverPlacement::topStart: return {{0, -1}, -1};
    case CorePopoverPlacement::topEnd: return {{0, -1}, 1};
    case CorePopoverPlacement::bottom: return {{0, 1}, 0};
    case CorePopoverPlacement::bottomStart: return {{0, 1}, -1};
    case CorePopoverPlacement::bottomEnd: return {{0, 1}, 1};
    case CorePopoverPlacement::left: return {{-1, 0}, 0};
    case CorePopoverPlacement::leftStart: return {{-1, 0}, -1};
    case CorePopoverPlacement::leftEnd: return {{-1, 0}, 1};
    case CorePopoverPlacement::right: return {{1, 0}, 0};
    case CorePopoverPlacement::rightStart: return {{1, 0}, -1};
    case CorePopoverPlacement::rightEnd: return {{1, 0}, 1};
    }
    return {{0, 1}, 0};
}

} // namespace

QPointF toAnchorAlignment(CorePopoverPlacement placement)
{
    const PlacementSide side = placementSideOf(placement);
    return side.away.x() != 0 ? QPointF(side.away.x(), side.along) : QPointF(side.along, side.away.y());
}

QPointF toPopoverAlignment(CorePopoverPlacement placement)
{
    // The panel touches the anchor with its opposite side, lined up the same way along it.
    const PlacementSide side = placementSideOf(placement);
    return side.away.x() != 0 ? QPointF(-side.away.x(), side.along) : QPointF(side.along, -side.away.y());
}

QPointF toPopoverOffset(CorePopoverPlacement placement, double gap)
{
    return placementSideOf(placement).away * gap;
}

} // namespace varnel::vexa_kit
