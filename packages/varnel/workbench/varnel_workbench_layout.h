#pragma once
// What the workbench window shows and where, decided without a window: the effective pane layout,
// the preview's effective placement, the names the window shows, the widths of the right panel and
// the git write notice, the top bar's save state and the status bar's trailing cells. The workbench
// state feeds these from its fields; the views only read the results.

#include "run_app/preview/preview_placement.h"

#include "core/contract/language_server_status.h"
#include "projects_app/registry/project_entry.h"
#include "shell_app/top_bar/varnel_workspace_view.h"
#include "varnel/app_state/varnel_workbench_port.h"
#include "ui/shell/varnel_shell_layout.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::app {

using run_app::PreviewPlacement;

// The root folder's own name: its last path segment.
QString workspaceNameOf(const QString& root);
// The first registered project at the root (paths compared normalised), else the folder's name;
// "새 작업" without a root.
QString workspaceDisplayNameOf(const QList<projects_app::ProjectEntry>& projects, const std::optional<QString>& root);
inline const QString newWorkText = QStringLiteral("새 작업");
// The status bar's workspace label: the root folder's name, "varnel" without a root.
QString statusBarWorkspaceLabelOf(const std::optional<QString>& root);

// Navigation and inspector never show; the terminal pane gives way to the preview view.
ui::VarnelShellLayout effectiveLayoutOf(const ui::VarnelShellLayout& layout, bool previewView);
// A tab the workbench cannot host turns into a docked preview in chat mode and disappears in code
// mode until a group holds the preview tab.
PreviewPlacement effectivePreviewPlacementOf(PreviewPlacement requested, VarnelShellMode mode,
                                             bool groupHoldsPreviewTab);


// The right chat panel's width beside a work area of `available`: min(380, 70 %) in code mode, half
// in chat mode.
double rightPanelWidthOf(VarnelShellMode mode, double available);
// The width the editor area keeps beside a docked preview: room for the right panel while it shows.
double workAreaMinimumWidthOf(bool rightPanelShown);
// The git write notice: at most 420, the window width minus 32 in a window narrower than 480.
double gitWriteNoticeWidthOf(double windowWidth);
inline constexpr double gitWriteNoticeTop = 16;
inline constexpr double gitWriteNoticeRight = 24;
inline constexpr double sidebarWidth = 260;

// The top bar's save badge: "변경됨" while anything is unsaved, else the last save's result, else
// "저장됨" with documents open, else none.
struct WorkbenchSaveState {
    std::optional<QString> text;
    bool saved = false;
    bool operator==(const WorkbenchSaveState&) const = default;
};
inline const QString changedText = QStringLiteral("변경됨");
WorkbenchSaveState saveStateOf(bool anyUnsaved, const QString& lastSaveResult, qsizetype openDocuments);

// What the top bar's view switch shows as current.
shell_app::VarnelWorkspaceView currentWorkspaceViewOf(bool previewView, VarnelShellMode mode,
                                                      bool activeTabIsPreview);

// One trailing cell of the status bar.
struct StatusBarCell {
    QString key;
    QString text;
    // Empty: the text is read.
    QString accessibleLabel;
    // Only the run notice: one line with an ellipsis, the full text as a tooltip, the free width.
    bool fills = false;
    bool operator==(const StatusBarCell&) const = default;
};
inline const QString languageServerCellKey = QStringLiteral("varnel.status_bar.language_server_cell");
inline const QString noticeCellKey = QStringLiteral("varnel.status_bar.notice_cell");
inline const QString saveStateCellKey = QStringLiteral("varnel.status_bar.save_state_cell");
inline constexpr int noticeTooltipDelayMs = 150;
// The language-server cell (only with a problems state and a server), the run notice, the save result.
QList<StatusBarCell> statusBarCellsOf(const std::optional<core::LanguageServerStatus>& server,
                                      const std::optional<QString>& runNotice, const QString& saveResult);

} // namespace varnel::app
