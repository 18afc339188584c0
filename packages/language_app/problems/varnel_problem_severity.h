#pragma once
// How serious a listed problem is, most serious first; the value names also name the panel's badges.

#include "base/enum_text.h"

#include <QHashFunctions>

namespace varnel::language_app {

VARNEL_ENUM(VarnelProblemSeverity, error, warning, info, hint)

inline size_t qHash(VarnelProblemSeverity severity, size_t seed = 0) { return ::qHash(int(severity), seed); }

} // namespace varnel::language_app
