/*
 * Decides what the workbench window shows from plain values handed in: the root path, the shell
 * mode, the tab facts and the save and server results. No function here keeps state between calls
 * or touches a widget, so they can run in any order. The workspace labels share one path-to-name
 * helper, and the status bar turns a server status into a label before building its cells. Most
 * choices are ordered tests where the first match wins, so moving a test changes the result.
 */
#include "varnel/workbench/varnel_workbench_layout.h"

#include "projects_app/registry/project_paths.h"
#include "ui/problems/varnel_server_status_kind.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace varnel::app {

using shell_app::VarnelWorkspaceView;

QString workspaceNameOf(const QString& root)
{
    // cleanPath drops a trailing slash, which would otherwise leave fileName empty: "/home/a/app/"
    // gives "app".
    const QString name = QFileInfo(QDir::cleanPath(root)).fileName();
    // "/" has no last segment; the path itself is the best name it has.
    return name.isEmpty() ? QDir::cleanPath(root) : name;
}

QString workspaceDisplayNameOf(const QList<projects_app::ProjectEntry>& projects, const std::optional<QString>& root)
{
    if (!root)
        return newWorkText;
    const QString normalised = projects_app::normalizeProjectPath(*root);
    // With two entries at the same normalised path, the earlier one in the list names the
    // workspace.
    for (const projects_app::ProjectEntry& entry : projects)
        if (projects_app::normalizeProjectPath(entry.path) == normalised)
            return entry.name;
    return workspaceNameOf(*root);
}

QString statusBarWorkspaceLabelOf(const std::optional<QString>& root)
{
    return root ? workspaceNameOf(*root) : QStringLiteral("varnel");
}

ui::VarnelShellLayout effectiveLayoutOf(const ui::VarnelShellLayout& layout, bool previewView)
{
    ui::VarnelShellLayout effective =
        layout.withHidden(ui::VarnelPaneId::navigation).withHidden(ui::VarnelPaneId::inspector);
    return previewView ? effective.withHidden(ui::VarnelPaneId::terminal) : effective;
}

PreviewPlacement effectivePreviewPlacementOf(PreviewPlacement requested, VarnelShellMode mode, bool groupHoldsPreviewTab)
{
    // Only a request for a tab is reconsidered; the other placements pass through unchanged.
    if (requested != PreviewPlacement::tab)
        return requested;
    if (mode == VarnelShellMode::chat)
        return PreviewPlacement::dock;
    return groupHoldsPreviewTab ? PreviewPlacement::tab : PreviewPlacement::hidden;
}

double rightPanelWidthOf(VarnelShellMode mode, double available)
{
    const double width = std::max(0.0, available);
    // The 70 % share is the smaller one below about 543: 500 gives 350, 1000 gives 380. Chat mode
    // gives 500 for 1000. A negative width counts as 0.
    return mode == VarnelShellMode::code ? std::min(380.0, width * 0.7) : width * 0.5;
}

double workAreaMinimumWidthOf(bool rightPanelShown)
{
    // 768 with the right panel, 368 without it.
    return (rightPanelShown ? 720.0 : 320.0) + 48.0;
}

double gitWriteNoticeWidthOf(double windowWidth)
{
    return windowWidth < 480 ? std::max(0.0, windowWidth - 32) : 420.0;
}

WorkbenchSaveState saveStateOf(bool anyUnsaved, const QString& lastSaveResult, qsizetype openDocuments)
{
    static const QString saved = QStringLiteral("저장됨");
    if (anyUnsaved)
        return {changedText, false};
    // A result other than the exact saved text, such as a failure message, is still shown but with
    // the flag off.
    if (!lastSaveResult.isEmpty())
        return {lastSaveResult, lastSaveResult == saved};
    if (openDocuments > 0)
        return {saved, true};
    return {std::nullopt, false};
}

VarnelWorkspaceView currentWorkspaceViewOf(bool previewView, VarnelShellMode mode, bool activeTabIsPreview)
{
    if (previewView)
        return VarnelWorkspaceView::preview;
    if (mode == VarnelShellMode::chat)
        return VarnelWorkspaceView::chat;
    return activeTabIsPreview ? VarnelWorkspaceView::preview : VarnelWorkspaceView::code;
}

namespace {

ui::VarnelServerStatusKind kindOf(const core::LanguageServerStatus& status)
{
    return std::visit(
        [](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The last branch takes whatever alternative is left, so a new status type would show
            // as exited until it gets its own branch.
            if constexpr (std::is_same_v<T, core::LanguageServerStarting>)
                return ui::VarnelServerStatusKind::starting;
            else if constexpr (std::is_same_v<T, core::LanguageServerRunning>)
                return ui::VarnelServerStatusKind::running;
            else if constexpr (std::is_same_v<T, core::LanguageServerAbsent>)
                return ui::VarnelServerStatusKind::absent;
            else
                return ui::VarnelServerStatusKind::exited;
        },
        status);
}

} // namespace

QList<StatusBarCell> statusBarCellsOf(const std::optional<core::LanguageServerStatus>& server,
                                      const std::optional<QString>& runNotice, const QString& saveResult)
{
    QList<StatusBarCell> cells;
    if (server) {
        const QString label = ui::labelOf(kindOf(*server));
        cells.append({languageServerCellKey, QStringLiteral("Dart LS ") + label, QStringLiteral("Dart 언어 서버 ") + label});
    }
    // An empty notice counts as none, so no blank cell takes up the free width.
    if (runNotice && !runNotice->isEmpty())
        cells.append({noticeCellKey, *runNotice, {}, true});
    if (!saveResult.isEmpty())
        cells.append({saveStateCellKey, saveResult, {}});
    return cells;
}

} // namespace varnel::app
