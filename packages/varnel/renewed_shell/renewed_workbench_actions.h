#pragma once
// What the main window's wiring asks of the live workbench beyond the app state's own calls: its
// view, the actions the window forwards, the managed-editing hand-offs, the preview, opening a file
// at a location and its terminals. The workbench implements it beside `VarnelWorkbenchPort`; the
// wiring finds it on the live workbench, and every call is skipped when there is none.

#include "project_builder_app/managed/managed_editor_context.h"
#include "varnel/renewed_shell/renewed_shell_values.h"
#include "terminal_app/session/terminal_session_entry.h"
#include "varnel/app_state/varnel_workbench_port.h"

#include <QCoroTask>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::app {

class RenewedWorkbenchActions {
public:
    virtual ~RenewedWorkbenchActions() = default;
    // The workbench's view; the window shows it and requests walk up from it.
    virtual QQuickItem* view() const = 0;
    // Rebuilds in the mode; `codeChatShown` marks the code mode's chat panel shown.
    virtual void showMode(VarnelShellMode mode, bool codeChatShown) = 0;
    virtual void _saveAll() = 0;
    virtual void _toggleSidebar() = 0;
    virtual void _openAgentSettings() = 0;
    virtual void _onRemoveProjectRequested(QString path) = 0;
    virtual void _showShortcuts() = 0;
    virtual void _onProjectPicked(QString path) = 0;
    // Whether the dialog gave an answer.
    virtual QCoro::Task<bool> _runAddProjectDialog() = 0;
    virtual void _showWorkspaceSearch() = 0;
    // The settings page at the account section, without its header; `sectionChanged` gets the shown
    // section's id and label.
    virtual QQuickItem* _settingsPage(std::function<void()> close, std::function<void(QString id, QString label)> sectionChanged,
                                      QQuickItem* parent) = 0;
    // The account section its settings pages show, replacing the one given before.
    virtual void setAccountSection(RenewedAccountSection section) = 0;
    virtual QCoro::Task<std::optional<project_builder_app::ManagedEditorContext>> _captureManagedEditorContext() = 0;
    // Fails with the refusal when the selection no longer matches the editor.
    virtual QCoro::Task<void> _validateManagedEditorContext(project_builder_app::ManagedEditorContext context) = 0;
    virtual void _openPreview() = 0;
    virtual QCoro::Task<void> _openAtLocation(QString path, int line, int column, std::function<bool()> isCurrent) = 0;
    virtual QList<std::shared_ptr<terminal_app::TerminalSessionEntry>> terminalEntries() const = 0;
    virtual void terminateTerminal(QString id) = 0;
    virtual std::optional<QString> gitBranch() const = 0;
};

} // namespace varnel::app
