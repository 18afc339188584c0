#pragma once
// The six corners and edges where toasts gather, with where each stack sits in the layer and the way
// older toasts move away from the newest; and how a stack opens up for a closer look.

#include "base/enum_text.h"

#include <QPointF>

namespace varnel::vexa_kit {

VARNEL_ENUM(ToastLocation, topLeft, topCenter, topRight, bottomLeft, bottomCenter, bottomRight)

// Every layer expands a location's stack while the pointer is over one of its toasts.
VARNEL_ENUM(ExpandMode, expandOnHover)

// Where the stack sits: x and y from −1 (left, top) to 1 (right, bottom).
QPointF toastAnchorOf(ToastLocation location);
// Where older toasts go: (0, 1) below the newest at the top, (0, −1) above it at the bottom.
QPointF toastStackingDirectionOf(ToastLocation location);
// Where a toast comes in from and sits within its stack: the stacking direction negated.
QPointF toastEntryAlignmentOf(ToastLocation location);

inline constexpr ToastLocation kToastLocations[] = {ToastLocation::topLeft,    ToastLocation::topCenter,
                                                    ToastLocation::topRight,   ToastLocation::bottomLeft,
                                                    ToastLocation::bottomCenter, ToastLocation::bottomRight};

} // namespace varnel::vexa_kit
