#include "project_builder_app/managed/managed_reviewed_gate.h"

#include "base/failures.h"

namespace varnel::project_builder_app {

ManagedReviewedGate::ManagedReviewedGate(std::shared_ptr<workspace::FileWorkspaceGate> gate,
                                         workspace::WorkspaceFileReview review,
                                         std::function<QCoro::Task<void>()> beforeApply)
    : gate_(std::move(gate)), review_(std::move(review)), beforeApply_(std::move(beforeApply))
{
}

QCoro::Task<core::FileEditResult> ManagedReviewedGate::apply(core::FileEditOperation operation, core::FileEditContext context)
{
    // Equal by kind and fields, a write's bytes included: the person saw these bytes, no others.
    if (operation != review_.operation())
        throw StateError(QStringLiteral("Unreviewed operation"));
    // Named copies, moved: GCC 12 destroys a temporary argument of an awaited call twice.
    workspace::WorkspaceFileReview review = review_;
    std::function<QCoro::Task<void>()> beforeApply = beforeApply_;
    co_return co_await gate_->applyReviewed(std::move(review), std::move(context), std::move(beforeApply));
}

} // namespace varnel::project_builder_app
