#include "store_screenshots_app/screenshots/store_screenshots_controller.h"

namespace varnel::store_screenshots_app {

StoreScreenshotsController::StoreScreenshotsController(std::shared_ptr<StoreScreenshotsDraftSignal> draft,
                                                       std::shared_ptr<core::ProcessLauncher> launcher,
                                                       std::shared_ptr<settings_app::AgentSettingsStore> agentSettings,
                                                       std::chrono::milliseconds interval)
    : draft_(std::move(draft)), launcher_(std::move(launcher)), agentSettings_(std::move(agentSettings)), interval_(interval)
{
}

QCoro::Task<void> StoreScreenshotsController::close()
{
    closed_ = true;
    co_return;
}

} // namespace varnel::store_screenshots_app
