/*
 * Chooses the credential backend for a platform. The macOS and Linux backends each receive a newly
 * made process launcher, while the Windows one is built without any.
 */
#include "toolchain/credential/default_credential_backend.h"

#include "toolchain/credential/linux_secret_tool_backend.h"
#include "toolchain/credential/mac_os_security_backend.h"
#include "toolchain/credential/windows_credential_backend.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

namespace varnel::toolchain {

namespace {

// No proxy, terminals or containment, and the login-shell probe is never started.
std::shared_ptr<ToolchainProcessLauncher> ownLauncher(core::DesktopPlatform platform)
{
    // Only the platform is set; everything else keeps the launcher's defaults.
    ToolchainProcessLauncher::Options options;
    options.platform = platform;
    return std::make_shared<ToolchainProcessLauncher>(std::move(options));
}

} // namespace

std::shared_ptr<CredentialStoreBackend> defaultCredentialBackend(core::DesktopPlatform platform)
{
    switch (platform) {
    case core::DesktopPlatform::macOS:
        return std::make_shared<MacOsSecurityBackend>(ownLauncher(platform));
    case core::DesktopPlatform::linux:
        return std::make_shared<LinuxSecretToolBackend>(ownLauncher(platform));
    case core::DesktopPlatform::windows:
        break;
    }
    // Windows leaves the switch to arrive here, as would a value matching no case, so the function
    // always returns a backend.
    return std::make_shared<WindowsCredentialBackend>();
}

} // namespace varnel::toolchain
