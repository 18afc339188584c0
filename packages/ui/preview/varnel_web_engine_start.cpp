/*
 * Queues callbacks in one process-wide state until the start is announced, then runs them in the
 * order they were added.
 */
#include "ui/preview/varnel_web_engine_start.h"

#include <vector>

namespace varnel::ui {

namespace {

struct Start {
    bool started = false;
    std::vector<std::function<void()>> preparations;
};

Start& start()
{
    static Start state;
    return state;
}

} // namespace

void beforeWebEngineStarts(std::function<void()> preparation)
{
    if (start().started)
        preparation();
    else
        start().preparations.push_back(std::move(preparation));
}

void webEngineStarting()
{
    Start& state = start();
    if (state.started)
        return;
    // Set before the loop, so a preparation that registers another runs it at once instead of
    // queueing it.
    state.started = true;
    const std::vector<std::function<void()>> preparations = std::move(state.preparations);
    for (const auto& preparation : preparations)
        preparation();
}

} // namespace varnel::ui
