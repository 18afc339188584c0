/*
 * Pushes a theme into the previewed page by running scripts and reading back their answers.
 * Synchronising starts a detached coroutine that works on its own copy of the bridge and shares
 * one state object with the cancel function handed to the caller. Cancelling only marks that
 * state, so the coroutine checks it again after each wait and before it acts on a result.
 */
#include "run_app/preview/preview_theme_bridge.h"

#include "base/async.h"
#include "run_app/preview/preview_scripts.h"

namespace varnel::run_app {

namespace {

struct ThemeSynchronisation {
    bool active = true;
    // Empty until the first report, so a first result of false is announced as well.
    std::optional<bool> reported;
    std::function<void(bool)> onReport;

    void report(bool connected)
    {
        if (!active || reported == connected)
            return;
        reported = connected;
        if (onReport)
            onReport(connected);
    }
};

QCoro::Task<void> runSynchronisation(PreviewThemeBridge bridge, std::optional<vexa_core::CoreThemeData> theme,
                                     std::shared_ptr<ThemeSynchronisation> state, varnel::TimerSource* timers)
{
    // The waits run 500, 1000, 2000 and 4000 ms, then stay at 4000, because doubling stops once
    // the delay reaches four seconds.
    std::chrono::milliseconds delay(500);
    while (state->active) {
        // Stays empty when the page lacks the interface or a script throws, which leads to another
        // probe; any value ends the loop.
        std::optional<bool> connected;
        try {
            const bool supported = co_await bridge.supportsTheme();
            if (!state->active)
                co_return;
            if (supported)
                connected = theme ? co_await bridge.apply(*theme) : true;
        } catch (...) {
            connected.reset();
        }
        if (!state->active)
            co_return;
        if (connected) {
            state->report(*connected);
            co_return;
        }
        state->report(false);
        // The report runs the caller's callback, which may have cancelled meanwhile.
        if (!state->active)
            co_return;
        co_await timers->sleep(delay);
        if (delay < std::chrono::seconds(4))
            delay *= 2;
    }
}

} // namespace

PreviewThemeBridge::PreviewThemeBridge(PreviewEvaluate evaluate, varnel::TimerSource& timers) : evaluate_(std::move(evaluate)), timers_(&timers) {}

QCoro::Task<bool> PreviewThemeBridge::supportsTheme() const
{
    const QVariant result = co_await evaluate_(previewThemeSupportScript());
    co_return isScriptTrue(result);
}

QCoro::Task<bool> PreviewThemeBridge::apply(const vexa_core::CoreThemeData& theme) const
{
    const QVariant result = co_await evaluate_(previewThemeApplyScript(theme));
    co_return isScriptTrue(result);
}

std::function<void()> PreviewThemeBridge::synchronize(std::optional<vexa_core::CoreThemeData> theme, std::function<void(bool)> onReport) const
{
    auto state = std::make_shared<ThemeSynchronisation>();
    state->onReport = std::move(onReport);
    detach(runSynchronisation(*this, std::move(theme), state, timers_), QStringLiteral("synchronising the preview's theme"));
    return [state] {
        state->active = false;
        state->onReport = nullptr;
    };
}

} // namespace varnel::run_app
