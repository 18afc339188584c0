#pragma once
// One host that builds of a project need, marked with the build targets it serves.

#include "base/enum_text.h"
#include "core/domain/agent_host.h"

#include <QSet>
#include <QString>

namespace varnel::core {

VARNEL_ENUM(BuildTarget, all, android, applePlatform)

inline size_t qHash(BuildTarget target, size_t seed = 0) { return ::qHash(int(target), seed); }

struct DefaultHost {
    QString host;
    QSet<BuildTarget> targets;
    QString description;
    UploadRisk uploadRisk = UploadRisk::low;
    QString riskNote;

    // An `all` entry serves every build; another serves builds sharing one of its targets.
    bool neededFor(const QSet<BuildTarget>& buildTargets) const;

    bool operator==(const DefaultHost&) const = default;
    // "DefaultHost(host: …, uploadRisk: UploadRisk.low)"
    QString toString() const;
};

size_t qHash(const DefaultHost& host, size_t seed = 0);
void PrintTo(const DefaultHost& host, std::ostream* out);

} // namespace varnel::core
