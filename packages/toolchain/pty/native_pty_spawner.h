#pragma once
// Starts resolved launches in pseudo-terminals of our own (posix_openpt, fork, setsid) and hands out
// ManagedPtyHandles, which own the child's process group.

#include "base/clock.h"
#include "core/contract/pty_spawner.h"

namespace varnel::toolchain {

class NativePtySpawner final : public core::PtySpawner {
public:
    NativePtySpawner();
    NativePtySpawner(varnel::Clock& clock, varnel::TimerSource& timers) : clock_(clock), timers_(timers) {}

    // Raises PtyUnavailable when no terminal can be made.
    std::shared_ptr<core::PtyHandle> spawnPty(const core::ResolvedPtyLaunch& launch) override;

private:
    varnel::Clock& clock_;
    varnel::TimerSource& timers_;
};

} // namespace varnel::toolchain
