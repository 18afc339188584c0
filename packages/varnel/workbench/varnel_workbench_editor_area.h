#pragma once
// The editor area's decisions that need no window: gutter marks from the problems list, the preview
// tool tab's label and body, and where a dropped tab goes.

#include "run_app/preview/preview_placement.h"

#include "editor/view/varnel_gutter_diagnostic.h"
#include "editor_app/layout/editor_layout_node.h"
#include "editor_app/tab_drag/editor_tab_dnd.h"
#include "language_app/problems/problem_entry_ref.h"
#include "runner/preview/preview_run_state.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace varnel::app {

using run_app::PreviewPlacement;

// Per path, per 0-based line: errors and warnings only; the first error of a line stays, otherwise
// the last entry of the line wins.
QHash<QString, editor::VarnelGutterDiagnostics> gutterDiagnosticsOf(const QList<language_app::ProblemEntryRef>& entries);

// "미리보기 · " and the shown address's host and port, or what keeps it from showing.
QString previewToolTabLabelOf(const runner::PreviewRunState& state);
inline const QString previewToolTabPrefix = QStringLiteral("미리보기 · ");

// What the preview tool tab of a group shows: the preview itself only in its host group while the
// preview is placed as a tab, else an offer to show it here or on the right.
enum class PreviewToolBody { panel, offer };
PreviewToolBody previewToolBodyOf(PreviewPlacement effective, bool hostGroup);
inline const QString previewElsewhereText = QStringLiteral("프리뷰는 오른쪽 패널에서 볼 수 있습니다");
inline const QString showPreviewHereText = QStringLiteral("이 탭에서 보기");
inline const QString showPreviewRightText = QStringLiteral("오른쪽에서 보기");

// Centre: no split, the tab moves to the end of the group; the edges split to their side.
std::optional<editor_app::EditorSplitDirection> splitDirectionOf(editor_app::EditorDropZone zone);
// A drop carries the undo history along when it splits or leaves its group, and only for files.
bool dropCarriesHistory(const editor_app::EditorTabDrag& drag, qint64 targetGroupId, bool splits);

} // namespace varnel::app
