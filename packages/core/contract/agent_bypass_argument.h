#pragma once
// Recognises the arguments that switch a coding tool's own approvals off. The launcher refuses an
// agent launch carrying one when containment was required but not applied.

#include <QString>

namespace varnel::core {

// True exactly for "--dangerously-bypass-approvals-and-sandbox", "--dangerously-skip-permissions" and
// "--auto"; case-sensitive, and a value attached ("--auto=1") is not a match.
bool isAgentBypassArgument(const QString& argument);

} // namespace varnel::core
