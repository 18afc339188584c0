#pragma once
// No pseudo-terminal could be made for a launch (for example, a launcher built without a spawner).

#include "base/failures.h"

namespace varnel::core {

class PtyUnavailable : public VarnelError {
public:
    explicit PtyUnavailable(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    // "PtyUnavailable: " + message
    QString text() const override { return QStringLiteral("PtyUnavailable: ") + message_; }

private:
    QString message_;
};

} // namespace varnel::core
