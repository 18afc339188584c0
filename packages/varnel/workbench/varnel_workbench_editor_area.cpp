/*
 * Turns problem entries, preview states and tab drops into plain values that a view can draw or
 * act on. The functions keep no state and work from their arguments alone. A drop is answered by
 * two separate questions, the side to split to and whether the undo history goes along.
 */
#include "varnel/workbench/varnel_workbench_editor_area.h"

#include <QUrl>

namespace varnel::app {

using editor::VarnelGutterDiagnostic;
using editor::VarnelGutterSeverity;

QHash<QString, editor::VarnelGutterDiagnostics> gutterDiagnosticsOf(const QList<language_app::ProblemEntryRef>& entries)
{
    QHash<QString, editor::VarnelGutterDiagnostics> marks;
    for (const language_app::ProblemEntryRef& entry : entries) {
        if (!entry)
            continue;
        VarnelGutterSeverity severity;
        if (entry->severity == ui::VarnelProblemSeverity::error)
            severity = VarnelGutterSeverity::error;
        else if (entry->severity == ui::VarnelProblemSeverity::warning)
            severity = VarnelGutterSeverity::warning;
        else
            continue;
        // The path gets its entry only past the severity filter, so a file with nothing but lesser
        // problems has no key at all.
        editor::VarnelGutterDiagnostics& lines = marks[entry->path];
        const int line = int(entry->line - 1);
        const auto held = lines.constFind(line);
        if (held != lines.constEnd() && held->severity == VarnelGutterSeverity::error)
            continue;
        lines.insert(line, VarnelGutterDiagnostic{severity, entry->message});
    }
    return marks;
}

QString previewToolTabLabelOf(const runner::PreviewRunState& state)
{
    if (const auto* showing = std::get_if<runner::PreviewShowing>(&state))
        return previewToolTabPrefix + showing->url.authority();
    return previewToolTabPrefix + runner::label(state);
}

PreviewToolBody previewToolBodyOf(PreviewPlacement effective, bool hostGroup)
{
    return effective == PreviewPlacement::tab && hostGroup ? PreviewToolBody::panel : PreviewToolBody::offer;
}

std::optional<editor_app::EditorSplitDirection> splitDirectionOf(editor_app::EditorDropZone zone)
{
    using editor_app::EditorDropZone;
    using editor_app::EditorSplitDirection;
    switch (zone) {
    case EditorDropZone::center:
        return std::nullopt;
    case EditorDropZone::left:
        return EditorSplitDirection::left;
    case EditorDropZone::right:
        return EditorSplitDirection::right;
    case EditorDropZone::up:
        return EditorSplitDirection::up;
    case EditorDropZone::down:
        return EditorSplitDirection::down;
    }
    // Reached only by a value outside the enumerators; it is treated like the centre.
    return std::nullopt;
}

bool dropCarriesHistory(const editor_app::EditorTabDrag& drag, qint64 targetGroupId, bool splits)
{
    // Dragged within group 3, a file tab carries its history when dropped on an edge, but not on
    // the centre.
    return std::holds_alternative<editor_app::EditorFileTabId>(drag.tabId)
           && (splits || drag.sourceGroupId != targetGroupId);
}

} // namespace varnel::app
