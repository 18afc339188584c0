#pragma once
// How a navigation bar aligns its entries. Only `center` is used; views branch on the index, so
// `start` keeps position 0.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreNavigationAlignment, start, center)

} // namespace varnel::vexa_core
