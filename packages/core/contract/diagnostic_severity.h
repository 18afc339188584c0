#pragma once
// How serious a language-server problem is, most serious first.

#include "base/enum_text.h"

namespace varnel::core {

VARNEL_ENUM(DiagnosticSeverity, error, warning, info, hint)

} // namespace varnel::core
