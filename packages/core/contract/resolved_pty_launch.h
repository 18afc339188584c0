#pragma once
// What the launcher hands the pseudo-terminal spawner once its own work is done: the command to
// execute (already wrapped for the login shell and for containment) and the child's complete
// environment. The spawner adds nothing to that environment.

#include "core/contract/environment_map.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::core {

struct ResolvedPtyLaunch {
    // A bare name is looked up in `environment`'s PATH by the spawner.
    QString executable;
    QList<QString> arguments;
    std::optional<QString> workingDirectory;
    EnvironmentMap environment;
    int rows = 24;
    int columns = 80;

    bool operator==(const ResolvedPtyLaunch&) const = default;
    // "ResolvedPtyLaunch(executable: …, arguments: […], workingDirectory: …, environment: {…}, rows: 24, columns: 80)"
    QString toString() const;
};

size_t qHash(const ResolvedPtyLaunch& launch, size_t seed = 0);
void PrintTo(const ResolvedPtyLaunch& launch, std::ostream* out);

} // namespace varnel::core
