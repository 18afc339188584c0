#pragma once
// A back end that holds conversations with a coding agent on the host's behalf.

#include "core/contract/agent_provider.h"
#include "core/contract/agent_session.h"

#include <QCoroTask>
#include <QList>
#include <memory>

namespace varnel::core {

class AgentRuntime {
public:
    virtual ~AgentRuntime() = default;
    virtual QCoro::Task<QList<AgentProvider>> describeProviders() = 0;
    // A provider id that describeProviders did not offer is an InvalidArgumentError("providerId").
    virtual QCoro::Task<std::shared_ptr<AgentSession>> startSession(SessionRequest request) = 0;
};

} // namespace varnel::core
