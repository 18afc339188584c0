#pragma once
// The program's update service: the update engine reaches the native side through the host's
// "desktop_updater" channel, and the service over it becomes the shared one for the process.
#include "core/contract/method_channel_router.h"
#include "core/contract/preferences_store.h"
#include "desktop_updater/controller/external_url_launcher.h"

namespace varnel::update_app {

// Installs the shared service over `router` once; a later call keeps the one installed. `router` and
// `preferences` must outlive the process's use of the service.
void installDesktopUpdateService(core::MethodChannelRouter& router, core::PreferencesStore& preferences,
                                 desktop_updater::ExternalUrlLauncher urlLauncher);

// Whether a shared service is installed.
bool hasSharedUpdateService();

} // namespace varnel::update_app
