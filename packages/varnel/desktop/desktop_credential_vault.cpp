/*
 * Builds a new vault around the Linux backend on each call, so code that wants to share one must
 * pass the pointer on.
 */
#include "varnel/desktop/desktop_credential_vault.h"

#include "core/contract/desktop_platform.h"
#include "toolchain/credential/default_credential_backend.h"

namespace varnel::app {

std::shared_ptr<toolchain::OsCredentialVault> createDesktopCredentialVault()
{
    return std::make_shared<toolchain::OsCredentialVault>(toolchain::defaultCredentialBackend(core::DesktopPlatform::linux));
}

} // namespace varnel::app
