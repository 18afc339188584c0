/*
 * Settles a request by failure: the first caller to claim it wins, and later ones return without
 * effect.
 */
#include "core/contract/agent_request.h"

namespace varnel::core {

void AgentRequestBase::fail(const AgentRequestError& error)
{
    if (!claimSettlement())
        return;
    failure_ = error.clone();
    // Raising and catching the clone turns it into the exception_ptr that deliverFailure takes.
    try {
        failure_->raise();
    } catch (...) {
        deliverFailure(std::current_exception());
    }
}

bool AgentRequestBase::claimSettlement()
{
    if (settled_)
        return false;
    settled_ = true;
    return true;
}

} // namespace varnel::core
