#pragma once
// The shell of an open team workspace while the workbench is not wired in yet: the top bar with the
// root's identity beside the sidebar headed by the root's name, an empty main area, and the menu bar
// with the three things this frame can do (open a folder, close the workspace, check for updates).
// Everything else in the menus stays disabled.

#include "base/lifetime.h"
#include "ui/command/varnel_command_registry.h"
#include "varnel/app_state/varnel_workbench_port.h"
#include "varnel/entry/varnel_app_entry.h"

#include <QPointer>
#include <QQuickItem>
#include <optional>

namespace varnel::app {

class ShellFrameStandIn : public QQuickItem, public VarnelWorkbenchPort {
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

// The app builder that shows ShellFrameStandIn over the opened scope's root.
VarnelAppBuilder shellFrameAppBuilder(VarnelAppBuildInputs inputs);

} // namespace varnel::app
