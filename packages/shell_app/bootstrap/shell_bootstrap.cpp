/*
 * Builds the process launcher and fills the contract registry. The registry function takes a
 * launcher through its interface, so it does not depend on the desktop one. It hands that same
 * object to the credential backend, so replacing the launcher also changes how secrets are
 * fetched.
 */
#include "shell_app/bootstrap/shell_bootstrap.h"

#include "base/async.h"
#include "core/contract/brick_engine.h"
#include "core/contract/diagnostics_sink.h"
#include "core/contract/semantic_token_sink.h"
#include "editor/diagnostics/varnel_diagnostics_sink.h"
#include "editor/diagnostics/varnel_semantic_token_sink.h"
#include "shell_app/bootstrap/scaffold_engine.h"
#include "toolchain/credential/credential_vault.h"
#include "toolchain/credential/linux_secret_tool_backend.h"
#include "toolchain/credential/os_credential_vault.h"
#include "toolchain/pty/native_pty_spawner.h"

namespace varnel::shell_app {

namespace {

// Makes the launcher without starting anything; the PATH probe is left to the caller.
std::shared_ptr<toolchain::ToolchainProcessLauncher> toolchainLauncher()
{
    toolchain::ToolchainProcessLauncher::Options options;
    // The spawner has to be set before construction, because the options are moved into the
    // launcher.
    options.ptySpawner = std::make_shared<toolchain::NativePtySpawner>();
    return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
}

} // namespace

std::shared_ptr<toolchain::ToolchainProcessLauncher> createDesktopLauncher()
{
    auto launcher = toolchainLauncher();
    varnel::detach(launcher->adoptLoginShellPath(), QStringLiteral("the login-shell PATH probe"));
    return launcher;
}

core::ContractRegistry registerContracts(std::shared_ptr<core::ProcessLauncher> launcher)
{
    core::ContractRegistry registry;
    // The pointer is copied, not moved, since the credential backend below needs it too.
    registry.registerContract<core::ProcessLauncher>(launcher);
    // The contract type is spelled out because make_shared yields the implementing type, and the
    // entry is to be made under the interface.
    registry.registerContract<toolchain::CredentialVault>(std::make_shared<toolchain::OsCredentialVault>(
        std::make_shared<toolchain::LinuxSecretToolBackend>(launcher)));
    registry.registerContract<core::BrickEngine>(std::make_shared<ScaffoldEngine>());
    registry.registerContract<core::SemanticTokenSink>(std::make_shared<editor::VarnelSemanticTokenSink>());
    registry.registerContract<core::DiagnosticsSink>(std::make_shared<editor::VarnelDiagnosticsSink>());
    return registry;
}

} // namespace varnel::shell_app
