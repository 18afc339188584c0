/*
 * Decides whether a build needs a host, and gives the entry its text and its hash.
 */
#include "core/domain/default_host.h"

#include <algorithm>
#include <ostream>

namespace varnel::core {

bool DefaultHost::neededFor(const QSet<BuildTarget>& buildTargets) const
{
    // `all` has this effect only on the entry's side: an android entry does not match a request
    // for {all} alone. An entry without targets serves no build.
    if (targets.contains(BuildTarget::all))
        return true;
    return std::any_of(targets.begin(), targets.end(), [&](BuildTarget target) { return buildTargets.contains(target); });
}

QString DefaultHost::toString() const
{
    return QStringLiteral("DefaultHost(host: %1, uploadRisk: %2)").arg(host, core::toString(uploadRisk));
}

size_t qHash(const DefaultHost& host, size_t seed)
{
    return qHashMulti(seed, host.host, host.targets, host.description, int(host.uploadRisk), host.riskNote);
}

void PrintTo(const DefaultHost& host, std::ostream* out) { *out << host.toString().toStdString(); }

} // namespace varnel::core
