/*
 * Gives each location its directions as x and y from −1 (left, top) to 1 (right, bottom);
 * bottomRight has anchor (1, 1), stacking direction (0, −1) and entry alignment (0, 1).
 */
#include "vexa_kit/toast/toast_location.h"

namespace varnel::vexa_kit {

namespace {

bool isTopToastLocation(ToastLocation location)
{
    return location == ToastLocation::topLeft || location == ToastLocation::topCenter
           || location == ToastLocation::topRight;
}

} // namespace

QPointF toastAnchorOf(ToastLocation location)
{
    const double y = isTopToastLocation(location) ? -1 : 1;
    switch (location) {
    case ToastLocation::topLeft:
    case ToastLocation::bottomLeft: return {-1, y};
    case ToastLocation::topCenter:
    case ToastLocation::bottomCenter: return {0, y};
    case ToastLocation::topRight:
    case ToastLocation::bottomRight: return {1, y};
    }
    return {1, 1};
}

QPointF toastStackingDirectionOf(ToastLocation location)
{
    return {0, isTopToastLocation(location) ? 1.0 : -1.0};
}

QPointF toastEntryAlignmentOf(ToastLocation location)
{
    // Opposite to the stacking, so toasts of unequal height line up at the edge the stack grows
    // from.
    return -toastStackingDirectionOf(location);
}

} // namespace varnel::vexa_kit
