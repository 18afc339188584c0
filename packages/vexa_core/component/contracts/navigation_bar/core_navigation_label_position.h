#pragma once
// Where an entry's label sits relative to its icon.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreNavigationLabelPosition, bottom, top, end, start)

} // namespace varnel::vexa_core
