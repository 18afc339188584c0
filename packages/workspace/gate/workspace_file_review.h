#pragma once
// The result of a gate's dry run: the operation exactly as it will be applied (a write's bytes are a
// copy the caller cannot change) and what was seen at each of its paths, in operation order. Only the
// gate that made a review accepts it for a reviewed apply; gates are told apart by a serial number
// that no later gate of the process takes, never by an address that a new gate may reuse.

#include "core/contract/file_edit_operation.h"
#include "workspace/gate/workspace_reviewed_path.h"

#include <QList>

namespace varnel::workspace {

class WorkspaceFileReview {
public:
    WorkspaceFileReview(quint64 gate, core::FileEditOperation operation, QList<WorkspaceReviewedPath> paths)
        : gate_(gate), operation_(std::move(operation)), paths_(std::move(paths)) {}

    // The serial number of the gate that made it.
    quint64 gate() const { return gate_; }
    const core::FileEditOperation& operation() const { return operation_; }
    // `path`, or `fromPath` then `toPath`.
    const QList<WorkspaceReviewedPath>& paths() const { return paths_; }

private:
    quint64 gate_;
    core::FileEditOperation operation_;
    QList<WorkspaceReviewedPath> paths_;
};

} // namespace varnel::workspace
