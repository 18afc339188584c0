#pragma once
// How the selected entry is shown: a filled indicator or only its colour. Keys of the indicator
// style table.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationSelectionIndicator, fill, color)

} // namespace varnel::vexa_core
