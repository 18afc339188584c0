/*
 * Text and hashing for a catalog entry: the printout names the host, access and upload risk, while
 * the hash also takes in the description and risk note, as equality does.
 */
#include "core/domain/agent_host.h"

#include <ostream>

namespace varnel::core {

QString AgentHost::toString() const
{
    return QStringLiteral("AgentHost(host: %1, access: %2, uploadRisk: %3)")
        .arg(host, core::toString(access), core::toString(uploadRisk));
}

size_t qHash(const AgentHost& host, size_t seed)
{
    return qHashMulti(seed, host.host, int(host.access), host.description, int(host.uploadRisk), host.riskNote);
}

void PrintTo(const AgentHost& host, std::ostream* out) { *out << host.toString().toStdString(); }

} // namespace varnel::core
