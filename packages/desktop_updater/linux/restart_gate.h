#pragma once
// Whether this start of the program may go on. An install helper holds its transaction's lock while
// it replaces the install tree and until the release it started is recorded; a start in that window
// would run from a tree that is being swapped, or race the helper's own start of the new release.
// So the start waits for every such lock to be let go, for a bounded time.

#include "base/clock.h"
#include "desktop_updater/linux/install_transaction_store.h"

#include <chrono>
#include <functional>

namespace varnel::desktop_updater {

struct RestartGateOptions {
    InstallTransactionStore store = InstallTransactionStore();
    // How long a start waits for the helpers before it gives up.
    std::chrono::milliseconds wait{60000};
    std::chrono::milliseconds pollInterval{100};
    // Null: the system clock.
    varnel::Clock* clock = nullptr;
    // Passes the time between two looks at the locks; empty: the thread sleeps. It runs before the
    // program has an event loop.
    std::function<void(std::chrono::milliseconds)> pause;
};

// True at once when no helper holds a lock; otherwise true as soon as none does, or false when one
// still does after the wait.
bool awaitRestartParentExitIfRequested(const RestartGateOptions& options = {});

} // namespace varnel::desktop_updater
