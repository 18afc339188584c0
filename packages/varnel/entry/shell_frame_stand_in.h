#pragma once
// The shell of an open team workspace while the workbench is not wired in yet: the top bar with the
// root's identity beside the sidebar headed by the root's name, an empty main area, and the menu bar
// with the three things this frame can do (open a folder, close the workspace, check for updates).
// Everything else in the menus stays disabled. Inside an app state it is the state's workbench: the
// main window shows it in the workbench's place, and opening and closing go through the state.

#include "base/lifetime.h"
#include "ui/command/varnel_command_registry.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/app_state/varnel_workbench_port.h"
#include "varnel/entry/varnel_app_entry.h"
#include "varnel/renewed_shell/renewed_workbench_actions.h"

#include <QPointer>
#include <QQuickItem>
#include <optional>

namespace varnel::app {

class ShellFrameStandIn : public QQuickItem, public VarnelWorkbenchPort, public RenewedWorkbenchActions {
    Q_OBJECT
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY rootChanged)
    Q_PROPERTY(QString rootPath READ rootPath NOTIFY rootChanged)

public:
    struct Inputs {
        std::optional<QString> root;
        QString scope;
        // Must outlive the frame.
        core::PreferencesStore* preferences = nullptr;
        shell_app::FileDialogs* fileDialogs = nullptr;
        QQmlEngine* engine = nullptr;
        std::function<void(QQuickItem* context)> showUpdates;
        // The state this frame is the workbench of; null: the frame opens and closes by itself.
        VarnelAdeAppState* state = nullptr;
    };

    explicit ShellFrameStandIn(Inputs inputs, QQuickItem* parent = nullptr);
    ~ShellFrameStandIn() override;

    const std::optional<QString>& root() const { return root_; }
    QString workspaceName() const;
    QString rootPath() const { return root_.value_or(QString()); }
    const ui::VarnelCommandRegistry& commands() const { return commands_; }

    // The frame's own commands.
    QCoro::Task<void> openWorkspace();
    QCoro::Task<void> closeWorkspaceNow();

    // VarnelWorkbenchPort: there are no services, so a close only runs its finish step.
    QCoro::Task<bool> closeWorkspace(FinishStep finish, ui::VarnelClosePurpose purpose, std::optional<QString> targetProjectName) override;
    QCoro::Task<bool> admitFolder(QString path, projects_app::ProjectSource source) override;
    VarnelShellMode mode() const override { return VarnelShellMode::chat; }
    bool mounted() const override { return mounted_; }
    QCoro::Task<void> servicesOpened() override { co_return; }
    QCoro::Task<void> _requireManagedEditable() override { co_return; }
    bool gitWriteRunning() const override { return false; }
    QQuickItem* dialogContext() const override { return const_cast<ShellFrameStandIn*>(this); }

    // RenewedWorkbenchActions: the frame is the view; it has none of the workbench's actions.
    QQuickItem* view() const override { return const_cast<ShellFrameStandIn*>(this); }
    void showMode(VarnelShellMode, bool) override {}
    void _saveAll() override {}
    void _toggleSidebar() override {}
    void _openAgentSettings() override {}
    void _onRemoveProjectRequested(QString) override {}
    void _showShortcuts() override {}
    void _onProjectPicked(QString) override {}
    QCoro::Task<bool> _runAddProjectDialog() override { co_return false; }
    void _showWorkspaceSearch() override {}
    QQuickItem* _settingsPage(std::function<void()>, std::function<void(QString, QString)>, QQuickItem*) override { return nullptr; }
    QCoro::Task<std::optional<project_builder_app::ManagedEditorContext>> _captureManagedEditorContext() override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> _validateManagedEditorContext(project_builder_app::ManagedEditorContext) override { co_return; }
    void _openPreview() override {}
    QCoro::Task<void> _openAtLocation(QString, int, int, std::function<bool()>) override { co_return; }
    QList<std::shared_ptr<terminal_app::TerminalSessionEntry>> terminalEntries() const override { return {}; }
    void terminateTerminal(QString) override {}
    std::optional<QString> gitBranch() const override { return std::nullopt; }

signals:
    void rootChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void setRoot(std::optional<QString> root);
    void sendMenus();
    void loadView();

    Inputs inputs_;
    std::optional<QString> root_;
    ui::VarnelCommandRegistry commands_;
    QPointer<QQuickItem> view_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection frameConnection_;
    bool mounted_ = true;
    Lifetime lifetime_{QStringLiteral("the shell frame")};
};

// The app builder that shows ShellFrameStandIn over the opened scope's root, without an app state.
VarnelAppBuilder shellFrameAppBuilder(VarnelAppBuildInputs inputs);

// The app state's workbench until the real one is wired in: ShellFrameStandIn over the state's root.
std::function<std::unique_ptr<VarnelWorkbenchPort>(VarnelWorkbenchInputs)> shellFrameWorkbenchBuilder(VarnelAppBuildInputs inputs);

// The entry's app builder: the app state of the opened scope with the renewed main window, whose
// workbench is the shell frame.
VarnelAppBuilder varnelAppBuilder(VarnelAppBuildInputs inputs);

} // namespace varnel::app
