#pragma once
// The app builder: what the IDE-workspace host calls once a team workspace's local resources are
// open. It makes the scope's app state over them and the root view that shows it; the view owns
// the state, and the host owns the view.
#include "core/contract/ide_ai_client.h"
#include "core/contract/preferences_store.h"
#include "core/contract/process_launcher.h"
#include "customer_app/model/customer_account.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/ide_workspace/desktop_ide_workspace_host.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <functional>
#include <memory>

namespace varnel::settings_app {
class DesktopNotifications;
}
namespace varnel::customer_app {
class CustomerController;
class CustomerServerService;
}

namespace varnel::app {

// What the application entry gives the app builder, the same for every scope it opens. Pointers
// must outlive every app built.
struct VarnelAdeAppEntry {
    QQmlEngine* engine = nullptr;
    // Null: every app built gets a launcher of its own from createDesktopLauncher(), kept for the
    // app state's whole life.
    std::shared_ptr<core::ProcessLauncher> launcher;
    customer_app::CustomerAccount account;
    // The account's live state; null: local and server work are allowed by the account.
    customer_app::CustomerController* accountController = nullptr;
    std::function<QCoro::Task<bool>()> signOut;
    core::IdeAiClient* ideAi = nullptr;
    settings_app::DesktopNotifications* notifications = nullptr;
    customer_app::CustomerServerService* service = nullptr;
    QPointer<QQmlComponent> previewBuilder;
    // Made only for an administrator; null otherwise.
    QPointer<QQmlComponent> usageCard;
    QPointer<QQmlComponent> usagePage;
    core::PreferencesStore* preferences = nullptr;
    shell_app::FileDialogs* fileDialogs = nullptr;
    std::function<std::unique_ptr<VarnelWorkbenchPort>(VarnelWorkbenchInputs)> workbenchBuilder;
    // See VarnelAdeAppInputs::renewedShell.
    QPointer<QQmlComponent> renewedShell;
};

// The state's inputs for one scope.
VarnelAdeAppInputs varnelAdeAppInputs(const VarnelAdeAppEntry& entry, const DesktopIdeWorkspaceContext& context,
                                      customer_app::CustomerIdeWorkspaceController* controller);

// The root view of one scope ("varnel.app"), owning its state; null when the view cannot be made.
QQuickItem* buildVarnelAdeApp(const VarnelAdeAppEntry& entry, const DesktopIdeWorkspaceContext& context,
                              customer_app::CustomerIdeWorkspaceController* controller);

// The host's app builder over `entry`.
std::function<QObject*(DesktopIdeWorkspaceContext, customer_app::CustomerIdeWorkspaceController*)> varnelAdeAppBuilder(
    VarnelAdeAppEntry entry);

} // namespace varnel::app
