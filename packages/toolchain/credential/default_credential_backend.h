#pragma once
// The credential store of a desktop platform, for the stores that build their own vault. The
// command-line backends get a launcher of their own without proxy, terminals or containment, which
// never runs the login-shell probe: the tool is found on the allow-listed host PATH.

#include "core/contract/desktop_platform.h"
#include "toolchain/credential/credential_store_backend.h"

#include <memory>

namespace varnel::toolchain {

std::shared_ptr<CredentialStoreBackend> defaultCredentialBackend(core::DesktopPlatform platform);

} // namespace varnel::toolchain
