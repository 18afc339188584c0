#pragma once
// What every workspace of a scope shares: the one process launcher through which tools, terminals,
// agents and the language server start, and the registry in which the workbench and the services
// find the implementations of the shared contracts.

#include "core/contract/contract_registry.h"
#include "core/contract/process_launcher.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <memory>

namespace varnel::shell_app {

// A launcher whose terminals are native pseudo-terminals, every other setting at its default. Its
// login-shell PATH probe is started here and not awaited: a launch made before the probe ends waits
// for it, so even the first tool sees the login shell's PATH.
std::shared_ptr<toolchain::ToolchainProcessLauncher> createDesktopLauncher();

// A new registry holding, in this order: ProcessLauncher (`launcher` itself), CredentialVault (the
// Secret Service's `secret-tool`, run through `launcher`), BrickEngine, SemanticTokenSink and
// DiagnosticsSink (new, empty sinks, shared by every workbench built on this registry).
core::ContractRegistry registerContracts(std::shared_ptr<core::ProcessLauncher> launcher);

} // namespace varnel::shell_app
