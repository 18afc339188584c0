#pragma once
// The store-screenshots feature of a scope. Its setup, capture and run parts come with the
// store-screenshots page and are made on demand; until then none exists, so closing has nothing to
// stop.
#include "core/contract/process_launcher.h"
#include "settings_app/agents/agent_settings_store.h"
#include "store_screenshots_app/screenshots/store_screenshots_draft.h"

#include <QCoroTask>
#include <chrono>
#include <memory>

namespace varnel::store_screenshots_app {

class StoreScreenshotsController {
public:
    StoreScreenshotsController(std::shared_ptr<StoreScreenshotsDraftSignal> draft, std::shared_ptr<core::ProcessLauncher> launcher,
                               std::shared_ptr<settings_app::AgentSettingsStore> agentSettings, std::chrono::milliseconds interval);

    const StoreScreenshotsDraftSignal& draft() const { return *draft_; }
    const std::shared_ptr<core::ProcessLauncher>& launcher() const { return launcher_; }
    const std::shared_ptr<settings_app::AgentSettingsStore>& agentSettings() const { return agentSettings_; }
    std::chrono::milliseconds interval() const { return interval_; }
    bool closed() const { return closed_; }

    // Closes the setup, capture and run parts that exist, in that order, each part's failure ignored.
    QCoro::Task<void> close();

private:
    std::shared_ptr<StoreScreenshotsDraftSignal> draft_;
    std::shared_ptr<core::ProcessLauncher> launcher_;
    std::shared_ptr<settings_app::AgentSettingsStore> agentSettings_;
    std::chrono::milliseconds interval_;
    bool closed_ = false;
};

} // namespace varnel::store_screenshots_app
