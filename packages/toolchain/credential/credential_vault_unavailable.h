#pragma once
// The OS credential store cannot be used at all; nothing falls back to another place.

#include "base/failures.h"

namespace varnel::toolchain {

class CredentialVaultUnavailable : public varnel::VarnelError {
public:
    explicit CredentialVaultUnavailable(QString reason) : reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }
    QString text() const override;

private:
    QString reason_;
};

} // namespace varnel::toolchain
