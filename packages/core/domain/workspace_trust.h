#pragma once
// Whether the person trusts a repository enough to let coding tools act on their own in it.

#include "base/enum_text.h"

namespace varnel::core {

VARNEL_ENUM(WorkspaceTrust, trusted, untrusted)

} // namespace varnel::core
