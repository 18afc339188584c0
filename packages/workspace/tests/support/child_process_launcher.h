#pragma once
// A plain launcher for the workspace tests: real children through QProcess, the test's own
// environment, no allow-list and no containment. The application's launcher lives in a later layer.

#include "core/contract/process_launcher.h"

namespace varnel::workspace::testing {

class ChildProcessLauncher : public core::ProcessLauncher {
public:
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override;

    // Every request seen, in order.
    QList<core::ProcessLaunchRequest> requests;
};

// Puts a folder of stand-in executables first on PATH for the life of the object.
class PathPrefix {
public:
    explicit PathPrefix(const QString& folder);
    ~PathPrefix();

private:
    QByteArray saved_;
};

// Writes an executable shell script.
void writeScript(const QString& path, const QByteArray& body);

} // namespace varnel::workspace::testing
