#pragma once
// An agent launch that had to run contained could not be: nothing was started.

#include "base/failures.h"

namespace varnel::core {

class ContainmentUnavailable : public VarnelError {
public:
    explicit ContainmentUnavailable(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    // "ContainmentUnavailable: " + message
    QString text() const override { return QStringLiteral("ContainmentUnavailable: ") + message_; }

private:
    QString message_;
};

} // namespace varnel::core
