#pragma once
// The credential store answered an operation with an error. The message names the store, the tool
// sub-command or call and its code, never the secret.

#include "base/failures.h"

namespace varnel::toolchain {

class CredentialStoreFailure : public varnel::VarnelError {
public:
    // `operation` is "store", "lookup" or "clear".
    CredentialStoreFailure(QString operation, QString message) : operation_(std::move(operation)), message_(std::move(message)) {}
    const QString& operation() const { return operation_; }
    const QString& message() const { return message_; }
    // "CredentialStoreFailure(<operation>): <message>"
    QString text() const override { return QStringLiteral("CredentialStoreFailure(") + operation_ + QStringLiteral("): ") + message_; }

private:
    QString operation_;
    QString message_;
};

} // namespace varnel::toolchain
