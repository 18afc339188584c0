#pragma once
// The result of a gate's dry run: the operation exactly as it will be applied (a write's bytes are a
// copy the caller cannot change) and what was seen at each of its paths, in operation order. Only the
// gate that made a review accepts it for a reviewed apply.

#include "core/contract/file_edit_operation.h"
#include "workspace/gate/workspace_reviewed_path.h"

#include <QList>

namespace varnel::workspace {

class FileWorkspaceGate;

class WorkspaceFileReview {
public:
    WorkspaceFileReview(const FileWorkspaceGate* gate, core::FileEditOperation operation, QList<WorkspaceReviewedPath> paths)
        : gate_(gate), operation_(std::move(operation)), paths_(std::move(paths)) {}

    const FileWorkspaceGate* gate() const { return gate_; }
    const core::FileEditOperation& operation() const { return operation_; }
    // `path`, or `fromPath` then `toPath`.
    const QList<WorkspaceReviewedPath>& paths() const { return paths_; }

private:
    const FileWorkspaceGate* gate_;
    core::FileEditOperation operation_;
    QList<WorkspaceReviewedPath> paths_;
};

} // namespace varnel::workspace
