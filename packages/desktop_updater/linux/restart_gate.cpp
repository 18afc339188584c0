/*
 * Polls the store's locks until none is held or the deadline passes; the locks are looked at
 * before the clock, so even a zero wait succeeds when nothing is locked.
 */
#include "desktop_updater/linux/restart_gate.h"

#include <thread>

namespace varnel::desktop_updater {

bool awaitRestartParentExitIfRequested(const RestartGateOptions& options)
{
    varnel::Clock& clock = options.clock ? *options.clock : varnel::SystemClock::instance();
    const auto pause = options.pause ? options.pause : [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); };
    const varnel::Timestamp until = clock.now() + options.wait;
    while (!options.store.lockedTransactionIds().isEmpty()) {
        if (clock.now() >= until)
            return false;
        pause(options.pollInterval);
    }
    return true;
}

} // namespace varnel::desktop_updater
