#pragma once
// Watches a preview run's sources and reports debounced changes as reload (Dart code) or restart
// (assets, web folder). The run-target subsystem provides the watcher; the manager only starts and
// disposes it.

#include "terminal_app/run/flutter_reload_event.h"

#include <functional>
#include <memory>

namespace varnel::terminal_app {

class PreviewSourceWatch {
public:
    virtual ~PreviewSourceWatch() = default;
    virtual void start() = 0;
    virtual void dispose() = 0;
};

using PreviewSourceWatchFactory = std::function<std::unique_ptr<PreviewSourceWatch>(
    const QString& packageDirectory, std::function<void(FlutterReloadKind)> onChange)>;

} // namespace varnel::terminal_app
