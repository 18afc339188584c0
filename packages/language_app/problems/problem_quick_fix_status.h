#pragma once
// Where the quick fixes of the selected problem stand, as the problems panel shows it.

#include "base/enum_text.h"

namespace varnel::language_app {

VARNEL_ENUM(ProblemQuickFixStatus, idle, loading, ready, none, unsupported, unavailable, failure, stale, applied)

} // namespace varnel::language_app
