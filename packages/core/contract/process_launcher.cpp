/*
 * Builds run on top of runRaw, adding only the decoding.
 */
#include "core/contract/process_launcher.h"

namespace varnel::core {

QCoro::Task<ProcessRunResult> ProcessLauncher::run(ProcessLaunchRequest request)
{
    // Copied before the request is moved away, because decode still needs the name for its error
    // text.
    const QString executable = request.executable;
    const RawProcessRunResult raw = co_await runRaw(std::move(request));
    co_return ProcessRunResult::decode(raw, executable);
}

} // namespace varnel::core
