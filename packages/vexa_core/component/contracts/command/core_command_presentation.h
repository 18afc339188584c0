#pragma once
// Where the command palette shows: in place, in a dialog, or over the whole window. A key of the
// palette view's default style tables.

#include "vexa_core/component/contracts/keyword_enum.h"

namespace varnel::vexa_core {

VARNEL_KEYWORD_ENUM(CoreCommandPresentation, "inline, dialog, fullscreen", inline_, dialog, fullscreen)

} // namespace varnel::vexa_core
