#pragma once
// Whose launch a child is. `agent`: a coding agent, which gets the egress-proxy variables and, where
// containment is required, runs contained; a launcher that cannot give it a proxy refuses it.
// `humanTerminal`: a launch on the person's behalf, never contained and without proxy variables.

#include "base/enum_text.h"

namespace varnel::core {

VARNEL_ENUM(SandboxProfile, agent, humanTerminal)

} // namespace varnel::core
