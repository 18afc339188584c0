#pragma once
// The one way the system starts a child: run to completion, start with pipes, or start in a
// pseudo-terminal. A failure to start (missing executable, refused environment, unavailable
// containment or terminal) fails the returned task; a started child's non-zero exit does not.

#include "core/contract/launched_process.h"
#include "core/contract/process_launch_request.h"
#include "core/contract/process_run_result.h"
#include "core/contract/pty_handle.h"
#include "core/contract/pty_launch_request.h"
#include "core/contract/raw_process_run_result.h"

#include <QCoroTask>
#include <memory>

namespace varnel::core {

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Runs the child to its end and decodes both streams as strict UTF-8 (FormatError otherwise).
    virtual QCoro::Task<ProcessRunResult> run(ProcessLaunchRequest request);
    // Runs the child to its end and returns its output bytes undecoded.
    virtual QCoro::Task<RawProcessRunResult> runRaw(ProcessLaunchRequest request) = 0;
    // Completes as soon as the child is running.
    virtual QCoro::Task<std::shared_ptr<LaunchedProcess>> start(ProcessLaunchRequest request) = 0;
    virtual QCoro::Task<std::shared_ptr<PtyHandle>> startPty(PtyLaunchRequest request) = 0;
};

} // namespace varnel::core
