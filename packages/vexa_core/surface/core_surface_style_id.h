#pragma once
// The five named visual styles a surface recipe exists for.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSurfaceStyleId, defaultStyle, liquidGlass, neoBrutalism, claymorphism, neumorphism)

} // namespace varnel::vexa_core
