// The Linux vault against a real Secret Service: a private session bus with a throw-away, unlocked
// gnome-keyring whose files live in the test's own folder. The test process itself has no session
// bus, so a pass also shows that the vault's tool runs get the bus address through the allow-list.

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/credential/credential_store_failure.h"
#include "toolchain/credential/linux_secret_tool_backend.h"
#include "toolchain/credential/os_credential_vault.h"
#include "toolchain/launcher/toolchain_process_launcher.h"
#include "toolchain/testing/secret_service_session.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace varnel::toolchain {
namespace {

using varnel::toolchain::testing::SecretServiceSession;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

TEST(SecretServiceVault, StoresReadsBackAndClearsThroughARealSecretService)
{
    for (const char* tool : {"dbus-run-session", "gnome-keyring-daemon", "secret-tool", "dbus-send"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " is not installed";
    varnel::testing::TempWorkspace workspace;
    SecretServiceSession session(workspace.root());
    ASSERT_TRUE(session.address().startsWith(QStringLiteral("unix:"))) << session.address().toStdString();

    ToolchainProcessLauncher::Options options;
    options.hostEnvironment = core::EnvironmentMap{{"PATH", "/usr/bin:/bin"},
                                                   {"HOME", workspace.root()},
                                                   {"DBUS_SESSION_BUS_ADDRESS", session.address()},
                                                   {"XDG_RUNTIME_DIR", session.runtime()}};
    OsCredentialVault vault(std::make_shared<LinuxSecretToolBackend>(std::make_shared<ToolchainProcessLauncher>(std::move(options))));
    const CredentialKey key = CredentialKey::raw(QStringLiteral("session"), QStringLiteral("com.varnel-labs.varnel.auth"));
    const CredentialKey other = CredentialKey::raw(QStringLiteral("session"), QStringLiteral("com.varnel-labs.varnel.analytics"));

    const QString secret = QStringLiteral("tok\"en\\ 비밀 with spaces");
    runTask(vault.store(key, secret), std::chrono::seconds(30));
    EXPECT_EQ(runTask(vault.lookup(key)), secret);
    EXPECT_EQ(runTask(vault.lookup(other)), std::nullopt);

    // Storing again replaces the item.
    runTask(vault.store(key, QStringLiteral("second")));
    EXPECT_EQ(runTask(vault.lookup(key)), QStringLiteral("second"));

    runTask(vault.clear(key));
    EXPECT_EQ(runTask(vault.lookup(key)), std::nullopt);
    runTask(vault.clear(key));

    // The Secret Service keeps a trailing line break, but the tool drops it on the way back.
    EXPECT_THROW(runTask(vault.store(key, QStringLiteral("line\n"))), CredentialStoreFailure);
}

} // namespace
} // namespace varnel::toolchain
