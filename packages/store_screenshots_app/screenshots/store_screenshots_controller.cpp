/*
 * Holds the pieces of the store-screenshots page together and builds the setup, capture and run
 * objects when each is first asked for. The setup and capture objects reach the launcher through a
 * callback, while the run receives options and makes its own sandboxed launcher. Closing touches
 * just those objects that were built.
 */
#include "store_screenshots_app/screenshots/store_screenshots_controller.h"

namespace varnel::store_screenshots_app {

StoreScreenshotsController::StoreScreenshotsController(std::shared_ptr<StoreScreenshotsDraftSignal> draft,
                                                       std::shared_ptr<core::ProcessLauncher> launcher,
                                                       std::shared_ptr<settings_app::AgentSettingsStore> agentSettings,
                                                       std::chrono::milliseconds interval, varnel::TimerSource* timers,
                                                       core::TrustLookup trustOf)
    : draft_(std::move(draft)), launcher_(std::move(launcher)), agentSettings_(std::move(agentSettings)), interval_(interval),
      timers_(timers), trustOf_(std::move(trustOf))
{
}

StoreScreenshotsController::~StoreScreenshotsController() = default;

LauncherSource StoreScreenshotsController::launcherSource() const
{
    // Reads launcher_ at the time of the call, not when the source is made. It captures this, so
    // the returned source must not be called after the controller is destroyed.
    return [this] { return launcher_; };
}

std::unique_ptr<StoreScreenshotsSetup> StoreScreenshotsController::makeSetup()
{
    return std::make_unique<StoreScreenshotsSetup>(launcherSource(), agentSettings_, timers_);
}

std::unique_ptr<StoreScreenshotsCapture> StoreScreenshotsController::makeCapture()
{
    return std::make_unique<StoreScreenshotsCapture>(launcherSource(), timers_);
}

std::unique_ptr<StoreScreenshotsRun> StoreScreenshotsController::makeRun()
{
    StoreScreenshotsRun::Options options;
    if (trustOf_) {
        options.trustOf = trustOf_;
    } else {
        // Without a lookup every repository counts as untrusted, so a start ends with
        // untrustedMessage and no session.
        options.trustOf = [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::untrusted; };
    }
    // A null timer source is fine here: the run's constructor puts the real one in its place, as
    // it does for the clock, sandbox and session id left unset.
    options.timers = timers_;
    options.pollInterval = interval_;
    return std::make_unique<StoreScreenshotsRun>(std::move(options));
}

StoreScreenshotsRun& StoreScreenshotsController::run()
{
    if (!run_)
        run_ = makeRun();
    return *run_;
}

StoreScreenshotsSetup& StoreScreenshotsController::setup()
{
    if (!setup_)
        setup_ = makeSetup();
    return *setup_;
}

StoreScreenshotsCapture& StoreScreenshotsController::capture()
{
    if (!capture_)
        capture_ = makeCapture();
    return *capture_;
}

StoreScreenshotsDraft StoreScreenshotsController::updateDraft(
    const std::function<StoreScreenshotsDraft(const StoreScreenshotsDraft&)>& change)
{
    // The change works on the current draft and returns a whole new one, so fields it does not
    // mean to alter must be carried over.
    StoreScreenshotsDraft next = change(draft_->value());
    draft_->set(next);
    return next;
}

QCoro::Task<void> StoreScreenshotsController::close()
{
    closed_ = true;
    // Each close has its own try block, so a failure in one does not keep the later ones from
    // being closed. They are awaited in turn, the run last.
    if (setup_) {
        try {
            co_await setup_->close();
        } catch (...) {
        }
    }
    if (capture_) {
        try {
            co_await capture_->close();
        } catch (...) {
        }
    }
    if (run_) {
        try {
            co_await run_->close();
        } catch (...) {
        }
    }
}

} // namespace varnel::store_screenshots_app
