#pragma once
// An agent asks its host to change a file. The host answers with the gate's result unchanged.

#include "core/contract/agent_request.h"
#include "core/contract/file_edit_operation.h"
#include "core/contract/file_edit_result.h"

namespace varnel::core {

class FileEditRequested : public AgentRequest<FileEditResult> {
public:
    FileEditRequested(QString requestId, FileEditOperation operation)
        : AgentRequest(std::move(requestId)), operation_(std::move(operation)) {}

    const FileEditOperation& operation() const { return operation_; }

private:
    FileEditOperation operation_;
};

} // namespace varnel::core
