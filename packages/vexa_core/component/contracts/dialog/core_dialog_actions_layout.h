#pragma once
// How a dialog lays out its actions: at the end of a wrapping row at their natural widths, or
// stretched across the row (CoreDialogActionsStretch). The dialog view treats every index above 0
// as stretched.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreDialogActionsLayout, end, stretch)

} // namespace varnel::vexa_core
