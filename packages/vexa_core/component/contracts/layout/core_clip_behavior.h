#pragma once
// How a component clips its child to its box; the values map one to one onto the toolkit's clip
// modes of the same names.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreClipBehavior, none, hardEdge, antiAlias, antiAliasWithSaveLayer)

} // namespace varnel::vexa_core
