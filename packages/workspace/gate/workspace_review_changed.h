#pragma once
// Raised when a path of a review is refused, or when what was reviewed no longer holds at the time
// of the reviewed apply; nothing has been changed then. An ordinary, recoverable failure.

#include "base/failures.h"

#include <QString>

namespace varnel::workspace {

class WorkspaceReviewChanged : public varnel::VarnelError {
public:
    explicit WorkspaceReviewChanged(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    // "파일이 바뀌어 다시 검토해야 합니다: " + message
    QString text() const override { return QStringLiteral("파일이 바뀌어 다시 검토해야 합니다: ") + message_; }

private:
    QString message_;
};

} // namespace varnel::workspace
