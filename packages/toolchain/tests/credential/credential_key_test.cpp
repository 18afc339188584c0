/*
 * Checks that a credential key carries its account and service into its printed names and its
 * equality, and that a key with a service outside the application's namespace, or without an
 * account, is refused when it is built.
 */
#include "toolchain/credential/credential_key.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::toolchain {
namespace {

TEST(CredentialKey, NamesAnItemInTheOwnNamespace)
{
    const CredentialKey key = CredentialKey::raw(QStringLiteral("session"), QStringLiteral("com.varnel-labs.varnel.auth"));
    EXPECT_EQ(key.qualifiedName(), QStringLiteral("com.varnel-labs.varnel.auth/session"));
    EXPECT_EQ(key.toString(), QStringLiteral("CredentialKey(com.varnel-labs.varnel.auth/session)"));
    EXPECT_EQ(key, CredentialKey::raw(QStringLiteral("session"), QStringLiteral("com.varnel-labs.varnel.auth")));
    EXPECT_NE(key, CredentialKey::raw(QStringLiteral("other"), QStringLiteral("com.varnel-labs.varnel.auth")));
}

TEST(CredentialKey, RefusesAForeignServiceAndAnEmptyAccount)
{
    struct Case {
        QString account, service, text;
    };
    // The last case uses the bare namespace, which is a valid service, so only its empty account
    // can be at fault.
    const Case cases[] = {
        {"a", "com.other.app",
         "Invalid argument (service): `com.varnel-labs.varnel` 네임스페이스 밖이다 — 다른 앱의 항목과 섞인다: \"com.other.app\""},
        {"a", "", "Invalid argument (service): `com.varnel-labs.varnel` 네임스페이스 밖이다 — 다른 앱의 항목과 섞인다: \"\""},
        {"", "com.varnel-labs.varnel", "Invalid argument (account): 비어 있을 수 없다: \"\""},
    };
    for (const Case& c : cases) {
        try {
            CredentialKey::raw(c.account, c.service);
            // Reached only when `raw` returns without throwing; it prints the service that was let
            // through.
            ADD_FAILURE() << c.service.toStdString();
        } catch (const varnel::InvalidArgumentError& error) {
            EXPECT_EQ(error.text(), c.text);
        }
    }
}

} // namespace
} // namespace varnel::toolchain
