#pragma once
// Where the drag registry's warnings go. The default has no sink, so warnings are dropped.

#include <QString>
#include <functional>

namespace varnel::vexa_core {

struct CoreDragDiagnosticsConfig {
    std::function<void(const QString&)> onWarning;

    void warn(const QString& text) const
    {
        if (onWarning)
            onWarning(text);
    }
    // "CoreDragDiagnosticsConfig(silent)" without a sink, "CoreDragDiagnosticsConfig(onWarning)" with one.
    QString toString() const;
};

} // namespace varnel::vexa_core
