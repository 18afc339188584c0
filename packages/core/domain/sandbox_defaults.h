#pragma once
// The hosts that builds of a project need (package registry, Android and Apple build tooling).

#include "core/domain/default_host.h"
#include "core/domain/host_allow_list.h"

#include <QList>
#include <QSet>

namespace varnel::core {

class SandboxDefaults {
public:
    // The whole table, in order.
    static const QList<DefaultHost>& hosts();
    // The entries needed for `targets`; an empty set yields the entries every build needs.
    static QList<DefaultHost> hostsFor(const QSet<BuildTarget>& targets);
    static HostAllowList composeAllowedHosts(const QSet<BuildTarget>& targets, const QList<QString>& userAdded = {});
};

} // namespace varnel::core
