#pragma once
// The failures the deployment and operational-log features report; `denied` is what their trust
// callbacks fail with when the repository may not be reached.
#include "base/failures.h"

#include <QString>

namespace varnel::projects_app {

class DeploymentFailure : public VarnelError {
public:
    enum class Kind { denied };
    DeploymentFailure(Kind kind, QString message) : kind_(kind), message_(std::move(message)) {}
    Kind kind() const { return kind_; }
    QString text() const override { return message_; }

private:
    Kind kind_;
    QString message_;
};

class OperationalLogFailure : public VarnelError {
public:
    enum class Kind { denied };
    OperationalLogFailure(Kind kind, QString message) : kind_(kind), message_(std::move(message)) {}
    Kind kind() const { return kind_; }
    QString text() const override { return message_; }

private:
    Kind kind_;
    QString message_;
};

} // namespace varnel::projects_app
