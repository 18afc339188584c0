/*
 * Asks for the default credential store of Linux, macOS and Windows in turn, whatever the host is,
 * and checks which backend comes back, which tool it would run, or how it refuses.
 */
#include "toolchain/credential/default_credential_backend.h"

#include "base/testing/run_task.h"
#include "toolchain/credential/credential_vault_unavailable.h"
#include "toolchain/credential/linux_secret_tool_backend.h"
#include "toolchain/credential/mac_os_security_backend.h"
#include "toolchain/credential/os_credential_vault.h"

#include <gtest/gtest.h>

namespace varnel::toolchain {
namespace {

using varnel::testing::expectFailure;

TEST(DefaultCredentialBackend, EachPlatformGetsItsOwnStore)
{
    // The cast gives null for an unrelated backend class, so the assertion settles the type before
    // the pointer is used.
    const auto onLinux = std::dynamic_pointer_cast<LinuxSecretToolBackend>(defaultCredentialBackend(core::DesktopPlatform::linux));
    ASSERT_TRUE(onLinux);
    EXPECT_EQ(onLinux->executable(), QStringLiteral("secret-tool"));
    const auto onMac = std::dynamic_pointer_cast<MacOsSecurityBackend>(defaultCredentialBackend(core::DesktopPlatform::macOS));
    ASSERT_TRUE(onMac);
    EXPECT_EQ(onMac->executable(), QStringLiteral("/usr/bin/security"));
}

TEST(DefaultCredentialBackend, TheWindowsStoreIsUnavailableHere)
{
    // Building the vault over the Windows backend succeeds; the refusal arrives through the task
    // of each operation, for reading and writing alike.
    OsCredentialVault vault(defaultCredentialBackend(core::DesktopPlatform::windows));
    const auto key = CredentialKey::raw(QStringLiteral("a"), QStringLiteral("com.varnel-labs.varnel"));
    EXPECT_EQ(expectFailure<CredentialVaultUnavailable>(vault.lookup(key)).reason(), QStringLiteral("Windows 자격증명 관리 을(를) 쓸 수 없다"));
    EXPECT_EQ(expectFailure<CredentialVaultUnavailable>(vault.store(key, QStringLiteral("s"))).reason(),
              QStringLiteral("Windows 자격증명 관리 을(를) 쓸 수 없다"));
}

} // namespace
} // namespace varnel::toolchain
