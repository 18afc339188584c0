/*
 * Builds the error text from the given reason and a fixed statement of the storage policy.
 */
#include "toolchain/credential/credential_vault_unavailable.h"

namespace varnel::toolchain {

QString CredentialVaultUnavailable::text() const
{
    return QStringLiteral("CredentialVaultUnavailable: ") + reason_
        + QStringLiteral(". 자격증명은 OS 자격증명 저장소에만 보관한다(DD-23) — 평문 파일·워크스페이스·환경변수로 물러서는 경로는 없다");
}

} // namespace varnel::toolchain
