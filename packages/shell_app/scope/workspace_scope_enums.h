#pragma once
// The names of a workspace's services and of the steps and answers of its close. The order of
// WorkspaceScopeService is the opening order and is part of the contract: the workbench's service
// factory branches on a value's position.

#include "base/enum_text.h"

namespace varnel::shell_app {

VARNEL_ENUM(WorkspaceScopeService, documentBuffers, ignoreRules, fileWatcher, terminalSessions, runConfigurations, languageServer)
// In the order a close takes them.
VARNEL_ENUM(WorkspaceCloseStep, disposition, cancelSearches, stopLanguageServer, terminateSessions, stopWatching, releaseBuffers)
VARNEL_ENUM(WorkspaceCloseDecision, cancel, proceed)
VARNEL_ENUM(WorkspaceCloseOutcome, closed, cancelled)

} // namespace varnel::shell_app
