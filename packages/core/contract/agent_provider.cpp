/*
 * Builds the provider's text from its id and its back end's name.
 */
#include "core/contract/agent_provider.h"

namespace varnel::core {

QString AgentProvider::toString() const
{
    return QStringLiteral("AgentProvider(") + id + QStringLiteral(", ") + enumName(backend) + QLatin1Char(')');
}

} // namespace varnel::core
