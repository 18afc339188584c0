#pragma once
// The one update service of the program: it opens the update session once for the life of the
// process (a static session when this build cannot update), lets it recover a hand-off of the
// previous run at start-up, and gives the running version as a label.

#include "core/contract/preferences_store.h"
#include "desktop_updater/channel/desktop_updater_platform.h"
#include "desktop_updater/controller/external_url_launcher.h"
#include "update_app/service/varnel_update_config.h"
#include "update_app/session/desktop_updater_update_session.h"

class QNetworkAccessManager;

namespace varnel::update_app {

// Receives the restart operation and runs it after what the program must do first.
using UpdateRestartHook = UpdateRestartFunction;

struct VarnelUpdateServiceOptions {
    // The network manager of the update client's requests; the transport's own when null.
    QNetworkAccessManager* network = nullptr;
    // The update client's temporary folder; the system's when empty.
    QString temporaryFolder;
    varnel::Clock* clock = nullptr;
};

class VarnelUpdateService {
public:
    // The platform layer reads the running version and reaches the native installer.
    VarnelUpdateService(VarnelUpdateConfig config, QString platform, desktop_updater::DesktopUpdaterPlatform& updaterPlatform,
                        core::PreferencesStore& preferences, desktop_updater::ExternalUrlLauncher urlLauncher,
                        VarnelUpdateServiceOptions options = {});

    // The program's service, installed once by its start-up; StateError before that.
    static VarnelUpdateService& shared();
    static void installShared(std::unique_ptr<VarnelUpdateService> service);

    // The same session for every call, for the life of the process.
    QCoro::Task<VarnelUpdateSession*> openSession();
    // Never throws.
    QCoro::Task<void> recoverOnLaunch();
    // "1.4.0 (빌드 210)", "1.4.0", or none when the version is unknown or cannot be read.
    QCoro::Task<std::optional<QString>> currentVersionLabel();
    void setRestartHook(UpdateRestartHook hook) { restartHook_ = std::move(hook); }

private:
    QCoro::Task<VarnelUpdateSession*> openSessionNow();
    std::unique_ptr<VarnelUpdateSession> makeSession();

    VarnelUpdateConfig config_;
    QString platform_;
    desktop_updater::DesktopUpdaterPlatform& updaterPlatform_;
    core::PreferencesStore& preferences_;
    desktop_updater::ExternalUrlLauncher urlLauncher_;
    VarnelUpdateServiceOptions options_;
    UpdateRestartHook restartHook_;
    std::unique_ptr<VarnelUpdateSession> session_;
    SharedOperation<VarnelUpdateSession*> opening_;
};

} // namespace varnel::update_app
