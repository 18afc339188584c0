#pragma once
// The install helper's work, run in its own process once the application has handed over: wait for
// the application to end, verify the stage again, copy exactly what was verified next to the install
// tree, and swap the two trees in one step, so that the install tree holds one whole release at
// every instant. Every step is recorded in the transaction's record before it is taken, so the next
// start can tell what happened even when the helper was killed.

#include "base/clock.h"
#include "desktop_updater/linux/install_transaction_store.h"

#include <chrono>
#include <functional>

namespace varnel::desktop_updater {

struct InstallHelperOptions {
    QString transactionId;
    InstallTransactionStore store;
    // How long the application may take to end.
    std::chrono::milliseconds applicationWait{60000};
    varnel::Clock* clock = nullptr;
    // Called after each step is recorded ("locked", "committing", "swapped", "completed"); tests stop
    // the helper there to prove that every step survives being killed.
    std::function<void(const char* step)> afterStep;
};

// Settles the transaction and gives the helper's exit status: 0 when the new release is in place
// (started or not), 1 when the install was cancelled, 2 when there was nothing this helper could do.
int runInstallHelper(const InstallHelperOptions& options);

} // namespace varnel::desktop_updater
