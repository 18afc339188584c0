#pragma once
// The width of a popover's panel: the anchor's width, or free (the default). Views branch on the
// index, so the two values between them keep positions 1 and 2 although nothing uses them.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CorePopoverConstraint, anchorFixedSize, anchorMinWidth, anchorMaxWidth, flexible)

} // namespace varnel::vexa_core
