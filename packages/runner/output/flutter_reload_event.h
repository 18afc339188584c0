#pragma once
// Hot reload and hot restart as the Flutter run tool reports them: started, succeeded with its
// duration, failed with the first compile error's place, or no screen attached to reload.

#include "base/enum_text.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <optional>
#include <ostream>
#include <variant>

namespace varnel::runner {

VARNEL_ENUM(FlutterReloadKind, reload, restart)

struct FlutterReloadStarted {
    FlutterReloadKind kind = FlutterReloadKind::reload;
    bool operator==(const FlutterReloadStarted&) const = default;
};

struct FlutterReloadSucceeded {
    FlutterReloadKind kind = FlutterReloadKind::reload;
    std::chrono::milliseconds elapsed{0};
    bool operator==(const FlutterReloadSucceeded&) const = default;
};

struct FlutterReloadFailed {
    FlutterReloadKind kind = FlutterReloadKind::reload;
    // "file:line" of the first compile error of the reload, when one was printed.
    std::optional<QString> message;
    bool operator==(const FlutterReloadFailed&) const = default;
};

struct FlutterReloadNoClient {
    FlutterReloadKind kind = FlutterReloadKind::reload;
    bool operator==(const FlutterReloadNoClient&) const = default;
};

using FlutterReloadEvent = std::variant<FlutterReloadStarted, FlutterReloadSucceeded, FlutterReloadFailed, FlutterReloadNoClient>;

FlutterReloadKind kindOf(const FlutterReloadEvent& event);
// "FlutterReloadStarted(reload)", "FlutterReloadSucceeded(restart, 1204ms)",
// "FlutterReloadFailed(reload, lib/a.dart:3)" (or "null"), "FlutterReloadNoClient(reload)".
QString toString(const FlutterReloadEvent& event);
size_t qHash(const FlutterReloadEvent& event, size_t seed = 0);
void PrintTo(const FlutterReloadEvent& event, std::ostream* out);

} // namespace varnel::runner
