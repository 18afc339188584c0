#pragma once
// The one way an agent's file change reaches the disk. Refusals, conflicts and holds come back as
// results; an implementation raises only when it cannot finish (a file-system failure after its
// retries, a review that no longer holds, a programming error).

#include "core/contract/file_edit_context.h"
#include "core/contract/file_edit_operation.h"
#include "core/contract/file_edit_result.h"

#include <QCoroTask>

namespace varnel::core {

class WorkspaceFileGate {
public:
    virtual ~WorkspaceFileGate() = default;
    virtual QCoro::Task<FileEditResult> apply(FileEditOperation operation, FileEditContext context) = 0;
};

} // namespace varnel::core
