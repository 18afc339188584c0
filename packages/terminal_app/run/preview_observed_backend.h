#pragma once
// The backend of a preview run: reports the served address, the debug-service address (Flutter),
// style regeneration (jaspr) and hot reload progress found in the run tool's output.

#include "terminal_app/run/flutter_reload_event.h"
#include "terminal_app/run/observed_terminal_backend.h"

#include <functional>

namespace varnel::terminal_app {

class PreviewObservedBackend final : public ObservedTerminalBackend {
public:
    struct Callbacks {
        std::function<void(const QString& url)> onUrl;
        std::function<void()> onRefresh;
        std::function<void(const FlutterReloadEvent&)> onReloadEvent;
        std::function<void(const QString& uri)> onDebugService;
    };

    PreviewObservedBackend(std::shared_ptr<terminal::PtyTerminalBackend> inner, Callbacks callbacks, bool jaspr)
        : ObservedTerminalBackend(std::move(inner)), callbacks_(std::move(callbacks)), jaspr_(jaspr) {}

protected:
    void observeLine(const QString& line) override;

private:
    Callbacks callbacks_;
    bool jaspr_;
};

} // namespace varnel::terminal_app
