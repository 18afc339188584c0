#pragma once
// How far the toolkit's semantics carry a role: mapped onto a role of its own, expressed through a
// flag, not at all, or left for later.

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSemanticRoleSupport, mapped, flagged, absent, deferred)

} // namespace varnel::vexa_core
