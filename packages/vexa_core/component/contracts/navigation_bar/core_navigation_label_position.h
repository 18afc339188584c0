#pragma once
// Where an entry's label sits relative to its icon.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationLabelPosition, bottom, top, end, start)

} // namespace varnel::vexa_core
