#pragma once
// The desktop's keychain: the operating system's credential store through its own launcher (on this
// platform the Secret Service through `secret-tool`, whose session bus comes from the environment).

#include "toolchain/credential/os_credential_vault.h"

#include <memory>

namespace varnel::app {

std::shared_ptr<toolchain::OsCredentialVault> createDesktopCredentialVault();

} // namespace varnel::app
