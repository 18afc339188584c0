#pragma once
// The application's launcher as these tests use it: real children and pseudo-terminals with `path`
// as their PATH, so the stand-in tools written by a test are what the feature finds.

#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/pty/native_pty_spawner.h"

#include <memory>

namespace varnel::store_screenshots_app::support {

inline std::shared_ptr<core::ProcessLauncher> launcherWithPath(const QString& path)
{
    toolchain::ToolchainProcessLauncher::Options options;
    options.ptySpawner = std::make_shared<toolchain::NativePtySpawner>();
    options.hostEnvironment = core::EnvironmentMap{{QStringLiteral("PATH"), path}, {QStringLiteral("HOME"), QStringLiteral("/nonexistent")}};
    return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
}

} // namespace varnel::store_screenshots_app::support
