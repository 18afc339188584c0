#pragma once
// What the preview pane knows of one preview run: never run, starting, showing an address, ended or
// failed. Only the run's current tab may move it to showing or ended.

#include "terminal_app/run/flutter_reload_event.h"

#include <QString>
#include <optional>
#include <variant>

namespace varnel::terminal_app {

struct PreviewIdle {
    bool operator==(const PreviewIdle&) const = default;
};
struct PreviewWaiting {
    bool operator==(const PreviewWaiting&) const = default;
};
struct PreviewShowing {
    QString url;
    std::optional<QString> vmService;
    int refreshCount = 0;
    std::optional<FlutterReloadEvent> lastReload;
    bool reloadable = false;
    bool operator==(const PreviewShowing&) const = default;
    // "PreviewShowing(<url>, vmService: <masked address or null>)"
    QString toString() const;
};
struct PreviewEnded {
    std::optional<int> exitCode;
    bool operator==(const PreviewEnded&) const = default;
};
struct PreviewFailed {
    QString message;
    bool operator==(const PreviewFailed&) const = default;
};

using PreviewRunState = std::variant<PreviewIdle, PreviewWaiting, PreviewShowing, PreviewEnded, PreviewFailed>;

// The debug-service address with every path segment except "ws" replaced by "***", for logs.
QString maskDebugService(const QString& uri);

} // namespace varnel::terminal_app
