#pragma once
// Starts a resolved launch in a pseudo-terminal, with exactly the launch's environment and nothing
// of the program's own. Returns at once; raises when no terminal can be made.

#include "core/contract/pty_handle.h"
#include "core/contract/resolved_pty_launch.h"

#include <memory>

namespace varnel::core {

class PtySpawner {
public:
    virtual ~PtySpawner() = default;
    virtual std::shared_ptr<PtyHandle> spawnPty(const ResolvedPtyLaunch& launch) = 0;
};

} // namespace varnel::core
