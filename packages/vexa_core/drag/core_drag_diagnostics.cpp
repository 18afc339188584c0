/*
 * Describes the configuration only by whether a sink is set, because a std::function has no text
 * form.
 */
#include "vexa_core/drag/core_drag_diagnostics.h"

namespace varnel::vexa_core {

QString CoreDragDiagnosticsConfig::toString() const
{
    return onWarning ? QStringLiteral("CoreDragDiagnosticsConfig(onWarning)") : QStringLiteral("CoreDragDiagnosticsConfig(silent)");
}

} // namespace varnel::vexa_core
