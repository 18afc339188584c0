#pragma once
// A refusal of the workspace chat's proposals and applies, meant for the person: `message` is the
// Korean sentence the chat shows unchanged. Other failures (the model's, the disk's) are not this.

#include "base/failures.h"

#include <QString>

namespace varnel::project_builder {

class WorkspaceEditFailure : public VarnelError {
public:
    explicit WorkspaceEditFailure(QString message) : message_(std::move(message)) {}
    explicit WorkspaceEditFailure(const char16_t* message) : message_(QString::fromUtf16(message)) {}
    const QString& message() const { return message_; }
    // The message itself, so a generic failure view shows the same sentence.
    QString text() const override { return message_; }

private:
    QString message_;
};

} // namespace varnel::project_builder
