#pragma once
// Carries out one agent file-edit request: takes the edit leases of the operation's paths, lets the
// gate apply it, and settles the agent's request exactly once. Refusals, conflicts and holds are
// results and complete the request; a failure fails it with FileEditFailedError and reaches the
// caller unchanged.
//
// The gate and the registry are the caller's and must outlive every `call`.

#include "core/contract/file_edit_context.h"
#include "core/contract/file_edit_lock_registry.h"
#include "core/contract/file_edit_requested.h"
#include "core/contract/workspace_file_gate.h"

#include <QCoroTask>
#include <memory>

namespace varnel::core {

class ApplyFileEditUseCase {
public:
    ApplyFileEditUseCase(WorkspaceFileGate& gate, FileEditLockRegistry& lockRegistry);

    // `context` must name a session: the lease registry refuses one without.
    QCoro::Task<FileEditResult> call(std::shared_ptr<FileEditRequested> request, FileEditContext context);

private:
    WorkspaceFileGate& gate_;
    FileEditLockRegistry& lockRegistry_;
};

} // namespace varnel::core
