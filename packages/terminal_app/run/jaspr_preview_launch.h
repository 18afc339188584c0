#pragma once
// The launch of a jaspr preview: two free loopback ports, reserved by binding them and released just
// before the run tool takes them, appended as "--port" and "--proxy-port".

#include "terminal_app/run/run_target.h"

#include <QCoroTask>
#include <functional>

namespace varnel::terminal_app {

QCoro::Task<PreviewLaunch> jasprPreviewLaunch(RunTarget target);

using JasprPreviewLauncher = std::function<QCoro::Task<PreviewLaunch>(RunTarget)>;

} // namespace varnel::terminal_app
