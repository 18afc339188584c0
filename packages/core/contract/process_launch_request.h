#pragma once
// What any part of the system asks of the launcher for one child. A bare `executable` (no "/") is
// looked up in the child's own PATH, never the program's; arguments go to the child one by one,
// without a shell. Every name in `environment` must pass the allow-list: a launcher refuses the
// launch rather than drop one.

#include "core/contract/environment_map.h"
#include "core/contract/sandbox_profile.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::core {

struct ProcessLaunchRequest {
    QString executable;
    SandboxProfile profile = SandboxProfile::humanTerminal;
    QList<QString> arguments;
    // Absent: the launcher's own working directory.
    std::optional<QString> workingDirectory;
    // Selects the allow-list for interactive terminals rather than the one for batch tools.
    bool terminal = false;
    // Extra variables for this child; they override what the launcher derived.
    EnvironmentMap environment;
    // The child leads a session of its own: it cannot take the program's controlling terminal (an
    // interactive shell would try), and killing it ends its whole process group.
    bool ownSession = false;

    bool operator==(const ProcessLaunchRequest&) const = default;
    // "ProcessLaunchRequest(executable: git, profile: SandboxProfile.humanTerminal, arguments: [status],
    // workingDirectory: /w, terminal: false, environment: {})"; ", ownSession: true" before the ")" when set.
    QString toString() const;
};

size_t qHash(const ProcessLaunchRequest& request, size_t seed = 0);
void PrintTo(const ProcessLaunchRequest& request, std::ostream* out);

} // namespace varnel::core
