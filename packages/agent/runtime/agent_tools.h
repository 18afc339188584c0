#pragma once
// The six tools the agent offers the model on every round, with their wire names.
#include "agent/wire/llm_message.h"

#include <optional>

namespace varnel::agent {

VARNEL_ENUM(AgentToolName, readFile, writeFile, deleteFile, renameFile, runCommand, requestPermission)

QString wireName(AgentToolName tool);
// The tool whose wire name equals `name` exactly.
std::optional<AgentToolName> agentToolFromWire(const QString& name);

// The same list, in the same order, on every round.
const QList<LlmTool>& agentTools();

} // namespace varnel::agent
