/*
 * Holds what identifies one agent request and lets later steps await a check that it still stands.
 */
#include "project_builder_app/managed/managed_agent_request_context.h"

namespace varnel::project_builder_app {

ManagedAgentRequestContext::ManagedAgentRequestContext(QString owner, QString project, QString sessionId, QString taskId,
                                                       bool requireApproval, quint64 generation, CurrentCheck currentCheck)
    : owner_(std::move(owner))
    , project_(std::move(project))
    , sessionId_(std::move(sessionId))
    , taskId_(std::move(taskId))
    , requireApproval_(requireApproval)
    , generation_(generation)
    , currentCheck_(std::move(currentCheck))
{
}

QCoro::Task<void> ManagedAgentRequestContext::requireCurrent() const
{
    if (!currentCheck_)
        co_return;
    // The copy lives in the coroutine frame, so the callable outlasts the wait even if this
    // context is destroyed meanwhile.
    const CurrentCheck check = currentCheck_;
    co_await check();
}

} // namespace varnel::project_builder_app
