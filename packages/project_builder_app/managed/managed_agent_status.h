#pragma once
// The one-line Korean status of a managed conversation, shared by the chat view's header and the
// main window's session rows so that both always say the same thing.

#include "project_builder_app/managed/managed_agent_conversation.h"

#include <QString>

namespace varnel::project_builder_app {

// A hand-off under way speaks before anything else; then a request waiting for the person; then the
// conversation's phase.
QString managedAgentStatus(const ManagedAgentConversation& conversation);

} // namespace varnel::project_builder_app
