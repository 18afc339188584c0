#pragma once
// An agent asks for a person's approval. No host of this system grants one through this request
// (each is failed as unsupported), so the result only needs to carry the decision.

#include "core/contract/agent_request.h"
#include "core/contract/pending_approval_kind.h"

namespace varnel::core {

struct PermissionResult {
    bool approved = false;
    bool operator==(const PermissionResult&) const = default;
};

class PermissionRequested : public AgentRequest<PermissionResult> {
public:
    PermissionRequested(QString requestId, PendingApprovalKind kind) : AgentRequest(std::move(requestId)), kind_(kind) {}

    PendingApprovalKind kind() const { return kind_; }

private:
    PendingApprovalKind kind_;
};

} // namespace varnel::core
