#pragma once
// App's entry: what the host program starts with the process arguments once its window is up. It
// makes the few objects that live as long as the process (the app-link queue, the desktop
// notifications, the one hosted-service client and the IDE-AI client over it), starts the
// notification refresh, the legacy clean-up and the update recovery without waiting for them,
// resolves the command line's folder and then shows the sign-in gate as the window's root view. The
// gate's administrator view is the IDE-workspace host, which calls the app builder once a team
// workspace's local data is open.

#include "core/contract/ide_ai_client.h"
#include "core/contract/method_channel_router.h"
#include "core/contract/process_launcher.h"
#include "core/contract/preferences_store.h"
#include "customer_app/gate/customer_auth_gate.h"
#include "customer_app/model/customer_account.h"
#include "varnel/desktop/desktop_ide_ai_transport.h"
#include "varnel/entry/app_link_queue.h"
#include "shell_app/history/launch_workspace.h"
#include "varnel/ide_workspace/desktop_ide_workspace_host.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QQmlComponent;
class QQmlEngine;

namespace varnel::settings_app {
class DesktopNotifications;
}
namespace varnel::shell_app {
class FileDialogs;
}
namespace varnel::vexa_kit {
class IconResolver;
}

namespace varnel::app {

class AppLinkChannel;
class LegacyAiDataCleanup;
class HostQuitRequest;

// What one signed-in administrator's app builder is made from: the process's objects and the
// account the gate signed in. Pointers outlive every app built.
struct VarnelAppBuildInputs {
    QQmlEngine* engine = nullptr;
    customer_app::CustomerAccount account;
    // The account's live state; null when the view has no controller above it.
    customer_app::CustomerController* accountController = nullptr;
    std::function<QCoro::Task<bool>()> signOut;
    core::IdeAiClient* ideAi = nullptr;
    settings_app::DesktopNotifications* notifications = nullptr;
    customer_app::CustomerServerService* service = nullptr;
    core::PreferencesStore* preferences = nullptr;
    shell_app::FileDialogs* fileDialogs = nullptr;
    HostQuitRequest* quitRequest = nullptr;
    std::function<QQuickItem*(const QString& address, int reloadToken)> previewBuilder;
    // Opens the update dialog over `context`.
    std::function<void(QQuickItem* context)> showUpdates;
    // The views the app state hands its main window, owned by the entry: the window itself, the
    // preview of an address, and the usage card and page (null unless the account administers).
    QPointer<QQmlComponent> renewedShell;
    QPointer<QQmlComponent> previewComponent;
    QPointer<QQmlComponent> usageCard;
    QPointer<QQmlComponent> usagePage;
};

// The IDE-workspace host's app builder: the view of one open team workspace, owned by the host.
using VarnelAppBuilder = std::function<QObject*(DesktopIdeWorkspaceContext, customer_app::CustomerIdeWorkspaceController*)>;
// Makes the app builder for one administrator view; called again whenever that view is rebuilt.
using VarnelAppBuilderFactory = std::function<VarnelAppBuilder(VarnelAppBuildInputs)>;

// What the host program hands the entry besides the arguments.
struct VarnelAppHost {
    // The root view fills this item. Required.
    QQuickItem* rootParent = nullptr;
    // Makes every view. Required.
    QQmlEngine* engine = nullptr;
    // Where the open workbench answers the application's quit request; may be null.
    HostQuitRequest* quitRequest = nullptr;
    // The host's channel to its native side of updates and of the preview's web views; null: no
    // update service is made here (one installed already is still used) and previews zoom nothing.
    core::MethodChannelRouter* updaterRouter = nullptr;
    // Later links of this user's other starts; may be null.
    AppLinkChannel* linkChannel = nullptr;
    // Makes the desktop notifications over the preferences and the host's channels (an empty router
    // without `updaterRouter`); empty: the host's notifications with the system clock.
    std::function<std::unique_ptr<settings_app::DesktopNotifications>(core::PreferencesStore& preferences, core::MethodChannelRouter& toHost)>
        makeNotifications;
    // The process's standard error; null: file descriptor 2.
    std::function<void(const QByteArray& bytes)> standardError;
    // The application's preferences; null: the JSON document under the user's config folder.
    std::shared_ptr<core::PreferencesStore> preferences;
    // Null: Qt Quick's dialogs in the root's window.
    std::shared_ptr<shell_app::FileDialogs> fileDialogs;
    // Empty: the app state with the renewed main window over the root's workbench (`varnelAppBuilder`).
    VarnelAppBuilderFactory appBuilder;
    // Empty: applicationSupportFolder().
    QString supportFolder;
};

class VarnelAppEntry : public QObject {
    Q_OBJECT

public:
    static inline const QString usageLimitId = QStringLiteral("ai-usage-limit");

    explicit VarnelAppEntry(VarnelAppHost host, QObject* parent = nullptr);
    ~VarnelAppEntry() override;

    // The start-up; completes once the gate is the root view. Only the launch folder is awaited.
    QCoro::Task<void> start(QStringList arguments);

    // The command line's folder the first time, none afterwards.
    std::optional<QString> claimLaunchRoot();
    // The command line's path that was not a folder, once: the first scope tells the person of it.
    std::optional<QString> claimMissingLaunchPath();
    void _showCustomerUpdates(QQuickItem* context);

    AppLinkQueue& links() { return links_; }
    customer_app::CustomerAuthGate* gate() const { return gate_; }
    customer_app::CustomerServerService* service() const { return service_.get(); }
    settings_app::DesktopNotifications* notifications() const { return notifications_.get(); }
    core::IdeAiClient* ideAi() const { return ideAi_.get(); }
    // The administrator view's builder, as the gate calls it.
    QQuickItem* adminBuilder(const customer_app::CustomerAccount& account, customer_app::CustomerAuthGateParameters::SignOut signOut);

private:
    void prepare(const QStringList& arguments);
    // Runs `job` once the window has shown its first frame since the start; at once without a
    // window that is shown.
    void afterFirstFrame(std::function<void(VarnelAppEntry&)> job);
    void showGate();
    shell_app::NotAFolderNotice notAFolderNotice();
    static QCoro::Task<std::optional<QString>> noFallback();
    static QCoro::Task<void> runCleanup(std::shared_ptr<LegacyAiDataCleanup> cleanup);
    void onUsageLimit();
    void makeUsageViews();
    // The live preview's web view of an address.
    std::function<QQuickItem*(const QString& address, int reloadToken)> previewBuilder() const;
    void writeError(const QByteArray& bytes) const;

    VarnelAppHost host_;
    AppLinkQueue links_;
    std::unique_ptr<vexa_kit::IconResolver> icons_;
    // The channels' router when the host gives none: nothing answers there.
    core::MethodChannelRouter noHost_;
    std::unique_ptr<settings_app::DesktopNotifications> notifications_;
    std::shared_ptr<core::PreferencesStore> preferences_;
    std::shared_ptr<shell_app::FileDialogs> fileDialogs_;
    std::unique_ptr<customer_app::CustomerServerService> service_;
    std::unique_ptr<DesktopIdeAiTransport> transport_;
    std::unique_ptr<core::IdeAiClient> ideAi_;
    std::optional<QString> launchRoot_;
    std::optional<QString> missingLaunchPath_;
    QPointer<customer_app::CustomerAuthGate> gate_;
    QPointer<QQmlComponent> renewedShell_;
    // The administrator's usage card and page.
    QPointer<QQmlComponent> usageCard_;
    QPointer<QQmlComponent> usagePage_;
    QPointer<QQmlComponent> previewComponent_;
    // Where dialogs open while no view above their context has a navigator (the sign-in screens).
    QPointer<QQuickItem> dialogNavigator_;
    QPointer<QQuickItem> dialogHost_;
    std::shared_ptr<core::ProcessLauncher> urlLauncher_;
};

// The host program's call: starts one entry that lives until the process ends.
QCoro::Task<void> main(QStringList arguments, VarnelAppHost host);

// A workspace folder's display name: its last non-empty path segment, or the whole path for "/".
QString _workspaceNameOf(const QString& folder);

} // namespace varnel::app
