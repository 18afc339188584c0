#pragma once
// One selectable agent of a runtime. A host tells providers apart by the pair (backend, id).

#include "base/enum_text.h"

#include <QHash>
#include <QString>

namespace varnel::core {

// varnelAgent: the in-process agent, the only back end.
VARNEL_ENUM(AgentBackendKind, varnelAgent)

struct AgentProvider {
    QString id;
    QString displayName;
    AgentBackendKind backend = AgentBackendKind::varnelAgent;
    QString detail;

    bool operator==(const AgentProvider&) const = default;
    // "AgentProvider(<id>, <backend name>)"
    QString toString() const;
};

inline size_t qHash(const AgentProvider& provider, size_t seed = 0)
{
    return qHashMulti(seed, provider.id, provider.displayName, int(provider.backend), provider.detail);
}

} // namespace varnel::core
