#pragma once
// How a component clips its content. Only `hardEdge` is in use; it keeps its position as the second
// value.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreClipMode, none, hardEdge, antiAlias, antiAliasWithSaveLayer)

} // namespace varnel::vexa_core
