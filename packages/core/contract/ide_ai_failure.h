#pragma once
// Why a turn did not produce a usable reply. The kinds are shared by the client, the transport and
// the features above them, which choose the Korean text shown and whether a conversation survives.

#include "base/enum_text.h"
#include "base/failures.h"

#include <QString>

namespace varnel::core {

VARNEL_ENUM(IdeAiFailureKind, unfunded, creditLimit, companyLimit, unavailable, tooLarge, rateLimited, offline, timeout,
            truncated, invalid, signedOut, failed)

// The kind for an error code of the hosted service (exact, case-sensitive); unknown codes are `failed`.
IdeAiFailureKind ideAiFailureKindFromCode(const QString& code);

// Text: "IdeAiFailure(<kind name>)".
class IdeAiFailure : public VarnelError {
public:
    explicit IdeAiFailure(IdeAiFailureKind kind) : kind_(kind) {}
    IdeAiFailureKind kind() const { return kind_; }
    QString text() const override;

private:
    IdeAiFailureKind kind_;
};

} // namespace varnel::core
