#pragma once
// Hot reload progress as the run tool prints it, and the two kinds of signal that ask for one.

#include "base/enum_text.h"

#include <QString>
#include <optional>

namespace varnel::terminal_app {

VARNEL_ENUM(FlutterReloadKind, reload, restart)
VARNEL_ENUM(FlutterReloadEventKind, started, succeeded, failed, noClient)

struct FlutterReloadEvent {
    FlutterReloadEventKind kind = FlutterReloadEventKind::started;
    bool operator==(const FlutterReloadEvent&) const = default;
    bool isStarted() const { return kind == FlutterReloadEventKind::started; }
    QString toString() const { return QStringLiteral("FlutterReloadEvent(%1)").arg(enumName(kind)); }

    // The event one output line (escape sequences removed) reports, if any.
    static std::optional<FlutterReloadEvent> parseLine(const QString& line);
};

} // namespace varnel::terminal_app
