#pragma once
// The outside coding tools the system drives. A value's name is also the tool's default command
// name and the first part of a network-policy key.

#include "base/enum_text.h"

namespace varnel::core {

VARNEL_ENUM(AgentCli, codex, claude, opencode)

} // namespace varnel::core
