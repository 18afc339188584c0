/*
 * Compares the whole argument with three fixed flags, so a longer argument that merely begins with
 * one does not match.
 */
#include "core/contract/agent_bypass_argument.h"

namespace varnel::core {

bool isAgentBypassArgument(const QString& argument)
{
    return argument == QLatin1String("--dangerously-bypass-approvals-and-sandbox") ||
           argument == QLatin1String("--dangerously-skip-permissions") || argument == QLatin1String("--auto");
}

} // namespace varnel::core
