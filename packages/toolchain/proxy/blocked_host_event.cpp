#include "toolchain/proxy/blocked_host_event.h"

#include <ostream>

namespace varnel::toolchain {

QString BlockedHostEvent::toString() const
{
    // One pass: a "%2" inside the host or label stays as it is.
    return QStringLiteral("BlockedHostEvent(%1:%2 · %3 · %4)").arg(host, QString::number(port), enumName(reason), label);
}

size_t qHash(const BlockedHostEvent& event, size_t seed)
{
    return qHashMulti(seed, event.host, varnel::epochMicros(event.blockedAt), event.label, int(event.reason), event.port);
}

void PrintTo(const BlockedHostEvent& event, std::ostream* out) { *out << event.toString().toStdString(); }

} // namespace varnel::toolchain
