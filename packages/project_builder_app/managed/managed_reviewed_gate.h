#pragma once
// The gate the apply-file-edit use case gets for one proposal: it lets through the operation the
// person reviewed (or one equal to it) as a reviewed apply, so the gate re-checks what was shown, and
// refuses anything else with a StateError "Unreviewed operation".

#include "core/contract/workspace_file_gate.h"
#include "workspace/gate/workspace_file_gate.h"

#include <functional>
#include <memory>

namespace varnel::project_builder_app {

class ManagedReviewedGate final : public core::WorkspaceFileGate {
public:
    ManagedReviewedGate(std::shared_ptr<workspace::FileWorkspaceGate> gate, workspace::WorkspaceFileReview review,
                        std::function<QCoro::Task<void>()> beforeApply);

    QCoro::Task<core::FileEditResult> apply(core::FileEditOperation operation, core::FileEditContext context) override;

private:
    std::shared_ptr<workspace::FileWorkspaceGate> gate_;
    workspace::WorkspaceFileReview review_;
    std::function<QCoro::Task<void>()> beforeApply_;
};

} // namespace varnel::project_builder_app
