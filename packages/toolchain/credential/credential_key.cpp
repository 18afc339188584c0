/*
 * Checks a service and account before making a key from them. The constructor is private, so
 * callers obtain new names through this check.
 */
#include "toolchain/credential/credential_key.h"

#include "base/failures.h"

namespace varnel::toolchain {

CredentialKey CredentialKey::raw(const QString& account, const QString& service)
{
    if (!service.startsWith(QLatin1String(kNamespace)))
        throw varnel::InvalidArgumentError(QStringLiteral("service"), service,
                                         QStringLiteral("`com.varnel-labs.varnel` 네임스페이스 밖이다 — 다른 앱의 항목과 섞인다"));
    if (account.isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("account"), account, QStringLiteral("비어 있을 수 없다"));
    // The constructor takes the service first, the reverse of this method's parameters.
    return CredentialKey(service, account);
}

} // namespace varnel::toolchain
