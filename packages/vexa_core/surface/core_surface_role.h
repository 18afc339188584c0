#pragma once
// The part a surface plays: the kit asks the theme for a material by role and nesting depth.

#include "base/enum_text.h"

#include <QHashFunctions>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSurfaceRole, functional, content)

inline size_t qHash(CoreSurfaceRole role, size_t seed = 0) { return ::qHash(int(role), seed); }

} // namespace varnel::vexa_core
