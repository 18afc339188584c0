#pragma once
// A launch asked for a variable that the allow-list does not admit. The launch is refused rather than
// started without it, so no caller can believe a variable reached the child when it did not.

#include "base/failures.h"

namespace varnel::core {

class EnvironmentNotAllowed : public VarnelError {
public:
    explicit EnvironmentNotAllowed(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }
    QString text() const override;

private:
    QString name_;
};

} // namespace varnel::core
