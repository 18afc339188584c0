#include "toolchain/credential/default_credential_backend.h"

#include "toolchain/credential/linux_secret_tool_backend.h"
#include "toolchain/credential/mac_os_security_backend.h"
#include "toolchain/credential/windows_credential_backend.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

namespace varnel::toolchain {

std::shared_ptr<CredentialStoreBackend> defaultCredentialBackend(core::DesktopPlatform platform)
{
    switch (platform) {
    case core::DesktopPlatform::macOS: {
        ToolchainProcessLauncher::Options options;
        options.platform = platform;
        return std::make_shared<MacOsSecurityBackend>(std::make_shared<ToolchainProcessLauncher>(std::move(options)));
    }
    case core::DesktopPlatform::linux: {
        ToolchainProcessLauncher::Options options;
        options.platform = platform;
        return std::make_shared<LinuxSecretToolBackend>(std::make_shared<ToolchainProcessLauncher>(std::move(options)));
    }
    case core::DesktopPlatform::windows:
        break;
    }
    return std::make_shared<WindowsCredentialBackend>();
}

} // namespace varnel::toolchain
