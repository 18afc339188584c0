#pragma once
// What the native installer says about one install transaction. Its answers cross the channel either
// as wire indexes or as names; both are accepted, and anything else is a format error, because a
// recovery that cannot read the answer must not guess what happened to the install.

#include "base/enum_text.h"
#include "base/json.h"

#include <QString>

namespace varnel::desktop_updater {

VARNEL_ENUM(NativeInstallTransactionState, unknown, prepared, commitAccepted, completed, cancelled, expired, rolledBack,
            manualActionRequired)
VARNEL_ENUM(NativeInstallTransactionResultCode, none, accepted, succeeded, rejected, endpointUnavailable, authenticationFailed,
            invalidResponse, recoveryRequired, relaunchFailure)

struct NativeInstallTransactionStatus {
    QString transactionId;
    NativeInstallTransactionState state = NativeInstallTransactionState::unknown;
    NativeInstallTransactionResultCode resultCode = NativeInstallTransactionResultCode::none;

    // FormatError with the status's fixed messages.
    static NativeInstallTransactionStatus fromJson(const Json& json);
    // The names, never the indexes.
    Json toJson() const;
    bool operator==(const NativeInstallTransactionStatus&) const = default;
};

// The wire index, or else the name; nothing when neither names a value.
std::optional<NativeInstallTransactionState> nativeInstallTransactionStateOf(const Json& value);
std::optional<NativeInstallTransactionResultCode> nativeInstallTransactionResultCodeOf(const Json& value);

} // namespace varnel::desktop_updater
