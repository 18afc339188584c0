/*
 * Sets up the process-wide update service on the first call and leaves it alone on later ones.
 * Presence is tested by asking for the shared service and reading a StateError as absence.
 */
#include "update_app/service/desktop_update_service.h"

#include "base/failures.h"
#include "desktop_updater/channel/method_channel_desktop_updater.h"
#include "update_app/service/varnel_update_service.h"

namespace varnel::update_app {

bool hasSharedUpdateService()
{
    try {
        VarnelUpdateService::shared();
        return true;
    } catch (const StateError&) {
        return false;
    }
}

void installDesktopUpdateService(core::MethodChannelRouter& router, core::PreferencesStore& preferences,
                                 desktop_updater::ExternalUrlLauncher urlLauncher)
{
    // Returning here also protects the static platform below: assigning it again would destroy the
    // object that the installed service still refers to.
    if (hasSharedUpdateService())
        return;
    // The service keeps a reference to its platform layer for the life of the process.
    static std::unique_ptr<desktop_updater::MethodChannelDesktopUpdater> platform;
    platform = std::make_unique<desktop_updater::MethodChannelDesktopUpdater>(router);
    VarnelUpdateService::installShared(std::make_unique<VarnelUpdateService>(VarnelUpdateConfig::fromBuildSettings(),
                                                                             QStringLiteral("linux"), *platform, preferences,
                                                                             std::move(urlLauncher)));
}

} // namespace varnel::update_app
