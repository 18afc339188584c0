#pragma once
// The five named visual styles a surface recipe exists for.

#include "vexa_core/base/enum_text.h"

namespace varnel::vexa_core {

VEXA_ENUM(CoreSurfaceStyleId, defaultStyle, liquidGlass, neoBrutalism, claymorphism, neumorphism)

} // namespace varnel::vexa_core
