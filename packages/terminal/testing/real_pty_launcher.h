#pragma once
// The real process launcher with the native pseudo-terminal spawner, and requests for bash children,
// for tests that run real terminals.

#include "core/contract/pty_launch_request.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <memory>

namespace varnel::terminal::testing {

std::shared_ptr<toolchain::ToolchainProcessLauncher> realPtyLauncher();
// bash --norc --noprofile -c `script`, 24 × 80, with a plain prompt environment.
core::PtyLaunchRequest bashRequest(const QString& script);

} // namespace varnel::terminal::testing
