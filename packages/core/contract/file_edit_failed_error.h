#pragma once
// What the agent receives when applying its file edit threw instead of answering with a result
// (a file-system failure, a review that no longer holds, a missing session). The caller of the
// apply gets the original failure; the agent gets this, which names the operation and the cause.

#include "core/contract/agent_request_error.h"
#include "core/contract/file_edit_operation.h"

#include <exception>

namespace varnel::core {

class FileEditFailedError : public AgentRequestError {
public:
    FileEditFailedError(FileEditOperation operation, std::exception_ptr cause);

    const FileEditOperation& operation() const { return operation_; }
    const std::exception_ptr& cause() const { return cause_; }
    // The cause's text form.
    const QString& causeText() const { return causeText_; }

    size_t hash(size_t seed = 0) const override;
    [[noreturn]] void raise() const override;
    std::shared_ptr<const AgentRequestError> clone() const override;

protected:
    // Equal operations, and causes that are one exception or failures of one type with one text.
    bool equals(const AgentRequestError& other) const override;

private:
    FileEditOperation operation_;
    std::exception_ptr cause_;
    QString causeText_;
    QString causeType_;
};

} // namespace varnel::core
