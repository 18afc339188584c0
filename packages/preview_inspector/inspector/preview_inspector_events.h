#pragma once
// What the preview inspector reports: events while it runs (a new pick, a lost connection, select
// mode ended without the user turning it off here) and the status `connect` answers.

#include "base/enum_text.h"
#include "preview_inspector/selection/preview_selection.h"

#include <QString>
#include <ostream>
#include <variant>

namespace varnel::preview_inspector {

VARNEL_ENUM(PreviewSelectModeResetReason, appRestarted, exitedInApp)
VARNEL_ENUM(PreviewInspectorUnavailableCause, connectionFailed, noIsolate, noInspector, widgetCreationNotTracked, disposed)

// The sentence people read for each cause.
QString messageOf(PreviewInspectorUnavailableCause cause);

struct PreviewSelectionChanged {
    PreviewSelection selection;
    QString toString() const;
    bool operator==(const PreviewSelectionChanged&) const = default;
};

struct PreviewInspectorDisconnected {
    QString message;
    QString toString() const;
    bool operator==(const PreviewInspectorDisconnected&) const = default;
};

struct PreviewSelectModeReset {
    PreviewSelectModeResetReason reason = PreviewSelectModeResetReason::appRestarted;
    QString toString() const;
    bool operator==(const PreviewSelectModeReset&) const = default;
};

using PreviewInspectorEvent = std::variant<PreviewSelectionChanged, PreviewInspectorDisconnected, PreviewSelectModeReset>;
QString toString(const PreviewInspectorEvent& event);
void PrintTo(const PreviewInspectorEvent& event, std::ostream* out);

struct PreviewInspectorReady {
    QString toString() const { return QStringLiteral("PreviewInspectorReady()"); }
    bool operator==(const PreviewInspectorReady&) const = default;
};

struct PreviewInspectorUnavailable {
    QString message;
    PreviewInspectorUnavailableCause cause = PreviewInspectorUnavailableCause::connectionFailed;

    // The status with the cause's own message.
    static PreviewInspectorUnavailable of(PreviewInspectorUnavailableCause cause) { return {messageOf(cause), cause}; }
    QString toString() const;
    bool operator==(const PreviewInspectorUnavailable&) const = default;
};

using PreviewInspectorStatus = std::variant<PreviewInspectorReady, PreviewInspectorUnavailable>;
QString toString(const PreviewInspectorStatus& status);
void PrintTo(const PreviewInspectorStatus& status, std::ostream* out);

size_t qHash(const PreviewInspectorEvent& event, size_t seed = 0);

} // namespace varnel::preview_inspector
