#pragma once
// A launch in a pseudo-terminal: the request to run, the initial window size, and whether a POSIX
// shell executable should start as a login shell.

#include "core/contract/process_launch_request.h"

namespace varnel::core {

struct PtyLaunchRequest {
    ProcessLaunchRequest request;
    int rows = 24;
    int columns = 80;
    bool loginShell = false;

    bool operator==(const PtyLaunchRequest&) const = default;
    // "PtyLaunchRequest(request: ProcessLaunchRequest(…), rows: 24, columns: 80, loginShell: true)"
    QString toString() const;
};

size_t qHash(const PtyLaunchRequest& request, size_t seed = 0);
void PrintTo(const PtyLaunchRequest& request, std::ostream* out);

} // namespace varnel::core
