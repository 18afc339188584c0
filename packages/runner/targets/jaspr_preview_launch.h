#pragma once
// The launch of a Jaspr preview: two ports the system picks on the IPv4 loopback address, found by
// binding them and released again before the run tool takes them ("--port", "--proxy-port").

#include "runner/targets/run_target.h"

#include <QCoroTask>
#include <functional>

namespace varnel::runner {

// Fails with the binding error; a socket already bound is closed first.
QCoro::Task<PreviewLaunch> jasprPreviewLaunch(RunTarget target);

using JasprPreviewLauncher = std::function<QCoro::Task<PreviewLaunch>(RunTarget)>;

} // namespace varnel::runner
