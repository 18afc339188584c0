#pragma once
// The store-screenshots feature of a scope: the draft the page edits, and the coding-tool setup, the
// screen capture and the sandboxed run, each made when first asked for and kept until the feature
// closes. Setup and capture reach the launcher through the controller, so they always use its
// current one; the run launches only through sandboxes of its own.

#include "base/clock.h"
#include "core/contract/process_launcher.h"
#include "core/domain/launch_posture.h"
#include "settings_app/agents/agent_settings_store.h"
#include "store_screenshots_app/capture/store_screenshots_capture.h"
#include "store_screenshots_app/run/store_screenshots_run.h"
#include "store_screenshots_app/screenshots/store_screenshots_draft.h"
#include "store_screenshots_app/setup/store_screenshots_setup.h"

#include <QCoroTask>
#include <chrono>
#include <functional>
#include <memory>

namespace varnel::store_screenshots_app {

class StoreScreenshotsController {
public:
    StoreScreenshotsController(std::shared_ptr<StoreScreenshotsDraftSignal> draft, std::shared_ptr<core::ProcessLauncher> launcher,
                               std::shared_ptr<settings_app::AgentSettingsStore> agentSettings, std::chrono::milliseconds interval,
                               varnel::TimerSource* timers = nullptr, core::TrustLookup trustOf = {});
    virtual ~StoreScreenshotsController();

    const StoreScreenshotsDraftSignal& draft() const { return *draft_; }
    const std::shared_ptr<core::ProcessLauncher>& launcher() const { return launcher_; }
    const std::shared_ptr<settings_app::AgentSettingsStore>& agentSettings() const { return agentSettings_; }
    std::chrono::milliseconds interval() const { return interval_; }
    bool closed() const { return closed_; }

    StoreScreenshotsSetup& setup();
    StoreScreenshotsCapture& capture();
    StoreScreenshotsRun& run();

    // Applies `change` to the current draft, publishes the result and returns it.
    StoreScreenshotsDraft updateDraft(const std::function<StoreScreenshotsDraft(const StoreScreenshotsDraft&)>& change);

    // Closes the setup, the capture and the run that exist, in that order, each awaited and each
    // failure ignored.
    QCoro::Task<void> close();

protected:
    virtual std::unique_ptr<StoreScreenshotsSetup> makeSetup();
    virtual std::unique_ptr<StoreScreenshotsCapture> makeCapture();
    // Without a trust look-up every repository counts as untrusted, so no session starts.
    virtual std::unique_ptr<StoreScreenshotsRun> makeRun();
    LauncherSource launcherSource() const;
    varnel::TimerSource* timers() const { return timers_; }

private:
    std::shared_ptr<StoreScreenshotsDraftSignal> draft_;
    std::shared_ptr<core::ProcessLauncher> launcher_;
    std::shared_ptr<settings_app::AgentSettingsStore> agentSettings_;
    std::chrono::milliseconds interval_;
    varnel::TimerSource* timers_;
    std::unique_ptr<StoreScreenshotsSetup> setup_;
    std::unique_ptr<StoreScreenshotsCapture> capture_;
    std::unique_ptr<StoreScreenshotsRun> run_;
    core::TrustLookup trustOf_;
    bool closed_ = false;
};

} // namespace varnel::store_screenshots_app
