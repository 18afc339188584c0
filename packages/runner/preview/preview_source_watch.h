#pragma once
// Watches a preview run's sources and reports debounced changes as a reload (code) or a restart
// (assets, web folder). The manager only starts it and disposes it with the run.

#include "runner/output/flutter_reload_event.h"

#include <functional>
#include <memory>

namespace varnel::runner {

class PreviewSourceWatch {
public:
    virtual ~PreviewSourceWatch() = default;
    virtual void start() = 0;
    virtual void dispose() = 0;
};

using PreviewSourceWatchFactory = std::function<std::unique_ptr<PreviewSourceWatch>(
    const QString& packageDirectory, std::function<void(FlutterReloadKind)> onChange)>;

} // namespace varnel::runner
