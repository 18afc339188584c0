/*
 * Starts the child process and wraps it twice, first for signalling the child alone, then for
 * looking after its process group.
 */
#include "toolchain/pty/native_pty_spawner.h"

#include "toolchain/pty/managed_pty_handle.h"
#include "toolchain/pty/native_pty_handle.h"
#include "toolchain/pty/pty_process.h"

namespace varnel::toolchain {

NativePtySpawner::NativePtySpawner() : NativePtySpawner(varnel::SystemClock::instance(), varnel::RealTimerSource::instance()) {}

std::shared_ptr<core::PtyHandle> NativePtySpawner::spawnPty(const core::ResolvedPtyLaunch& launch)
{
    // Filled by position, so this order must match the fields of PtyProcess::Launch.
    auto process = PtyProcess::start({launch.executable, launch.arguments, launch.workingDirectory, launch.environment,
                                      launch.rows, launch.columns});
    return ManagedPtyHandle::create(std::make_shared<NativePtyHandle>(std::move(process), timers_), clock_, timers_);
}

} // namespace varnel::toolchain
