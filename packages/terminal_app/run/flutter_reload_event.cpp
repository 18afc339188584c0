/*
 * Turns one line of run tool output into a reload event by comparing fixed English phrases, first
 * match wins. A line that matches none gives no event, so ordinary output passes unnoticed.
 */
#include "terminal_app/run/flutter_reload_event.h"

namespace varnel::terminal_app {

std::optional<FlutterReloadEvent> FlutterReloadEvent::parseLine(const QString& line)
{
    const QString text = line.trimmed();
    if (text.startsWith(QStringLiteral("Performing hot reload")) || text.startsWith(QStringLiteral("Performing hot restart")))
        return FlutterReloadEvent{FlutterReloadEventKind::started};
    // The line is already trimmed, so "Reloaded " with its space needs more text after it:
    // "Reloaded 1 of 500 libraries" succeeds, a bare "Reloaded" does not.
    if (text.startsWith(QStringLiteral("Reloaded ")) || text.startsWith(QStringLiteral("Restarted application")))
        return FlutterReloadEvent{FlutterReloadEventKind::succeeded};
    if (text.contains(QStringLiteral("Hot reload was rejected")) || text.startsWith(QStringLiteral("Hot reload failed"))
        || text.startsWith(QStringLiteral("Hot restart failed")))
        return FlutterReloadEvent{FlutterReloadEventKind::failed};
    if (text.contains(QStringLiteral("No client connected")))
        return FlutterReloadEvent{FlutterReloadEventKind::noClient};
    return std::nullopt;
}

} // namespace varnel::terminal_app
