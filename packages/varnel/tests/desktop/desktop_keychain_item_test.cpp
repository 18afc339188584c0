#include "varnel/desktop/desktop_keychain_item.h"

#include "base/async.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/credential/credential_vault_unavailable.h"
#include "toolchain/credential/os_credential_vault.h"
#include "toolchain/testing/secret_service_session.h"
#include "varnel/desktop/desktop_analytics_installation_store.h"
#include "varnel/desktop/desktop_credential_vault.h"
#include "varnel/desktop/desktop_customer_session_store.h"
#include "varnel/tests/support/recording_credential_backend.h"
#include "varnel/tests/support/scoped_environment.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using testing::RecordingCredentialBackend;
using varnel::testing::runTask;

TEST(DesktopKeychainItem, TheAccountIsTheApiOrigin)
{
    struct Case {
        const char* api;
        const char* account;
    };
    const Case cases[] = {
        {"https://api.example.com/v1", "https://api.example.com"},
        {"https://api.example.com/v2?x=1#top", "https://api.example.com"},
        {"https://API.Example.com:443/", "https://api.example.com"},
        {"https://api.example.com:8443/", "https://api.example.com:8443"},
        {"http://127.0.0.1:8787/", "http://127.0.0.1:8787"},
        {"https://user:secret@api.example.com/", "https://api.example.com"},
    };
    auto vault = std::make_shared<toolchain::OsCredentialVault>(std::make_shared<RecordingCredentialBackend>());
    for (const Case& c : cases) {
        const QUrl api(QString::fromLatin1(c.api));
        EXPECT_EQ(apiOriginOf(api), QString::fromLatin1(c.account)) << c.api;
        EXPECT_EQ(DesktopCustomerSessionStore(vault, api).key().account(), QString::fromLatin1(c.account)) << c.api;
    }
}

TEST(DesktopKeychainItem, EachStoreKeepsToItsOwnItem)
{
    auto backend = std::make_shared<RecordingCredentialBackend>();
    auto vault = std::make_shared<toolchain::OsCredentialVault>(backend);
    const QUrl v1(QStringLiteral("https://api.example.com/v1"));
    DesktopCustomerSessionStore session(vault, v1);
    DesktopCustomerSessionStore pending(vault, v1, true);
    DesktopAnalyticsInstallationStore analytics(vault, v1);
    // Another path of the same address shares the items; another port does not.
    DesktopCustomerSessionStore sameOrigin(vault, QUrl(QStringLiteral("https://api.example.com/v2")));
    DesktopCustomerSessionStore otherPort(vault, QUrl(QStringLiteral("https://api.example.com:8443/")));

    runTask(session.write(QStringLiteral("session")));
    runTask(pending.write(QStringLiteral("pending")));
    runTask(analytics.write(QStringLiteral("installation")));
    EXPECT_EQ(backend->items, (QHash<QString, QString>{
                                  {QStringLiteral("com.varnel-labs.varnel.customer-session/https://api.example.com"), QStringLiteral("session")},
                                  {QStringLiteral("com.varnel-labs.varnel.customer-pending-login/https://api.example.com"), QStringLiteral("pending")},
                                  {QStringLiteral("com.varnel-labs.varnel.analytics-installation/https://api.example.com"), QStringLiteral("installation")},
                              }));
    EXPECT_EQ(runTask(sameOrigin.read()), QStringLiteral("session"));
    EXPECT_EQ(runTask(otherPort.read()), std::nullopt);
    EXPECT_EQ(runTask(pending.read()), QStringLiteral("pending"));
    EXPECT_EQ(runTask(analytics.read()), QStringLiteral("installation"));

    runTask(session.clear());
    EXPECT_EQ(runTask(session.read()), std::nullopt);
    EXPECT_EQ(runTask(pending.read()), QStringLiteral("pending"));
    runTask(pending.clear());
    runTask(analytics.clear());
    EXPECT_TRUE(backend->items.isEmpty());
}

TEST(DesktopKeychainItem, AKeychainThatCannotBeUsedFailsEveryOperation)
{
    auto backend = std::make_shared<RecordingCredentialBackend>();
    backend->available = false;
    DesktopCustomerSessionStore session(std::make_shared<toolchain::OsCredentialVault>(backend), QUrl(QStringLiteral("https://api.example.com")));
    EXPECT_THROW(runTask(session.read()), toolchain::CredentialVaultUnavailable);
    EXPECT_THROW(runTask(session.write(QStringLiteral("x"))), toolchain::CredentialVaultUnavailable);
    EXPECT_THROW(runTask(session.clear()), toolchain::CredentialVaultUnavailable);
    EXPECT_EQ(backend->calls, QStringList(3, QStringLiteral("available?")));
}

TEST(DesktopKeychainItem, AWriteStillRunningOutlivesItsStoreAndVault)
{
    auto backend = std::make_shared<RecordingCredentialBackend>();
    backend->holdStores = Completer<>();
    auto store = std::make_unique<DesktopCustomerSessionStore>(std::make_shared<toolchain::OsCredentialVault>(backend),
                                                               QUrl(QStringLiteral("https://api.example.com")));
    SharedOperation<void> writing(store->write(QStringLiteral("session")));
    // The client went, and with it the only other holder of the vault.
    store.reset();
    backend->holdStores->complete();
    runTask(writing.future());
    EXPECT_EQ(backend->items.value(QStringLiteral("com.varnel-labs.varnel.customer-session/https://api.example.com")), u"session");
}

// The desktop's own vault, as the program makes it, against a throw-away Secret Service whose bus the
// process environment names.
TEST(DesktopKeychainItem, TheSessionItemGoesThroughTheRealSecretTool)
{
    for (const char* tool : {"dbus-run-session", "gnome-keyring-daemon", "secret-tool", "dbus-send"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " is not installed";
    varnel::testing::TempWorkspace workspace;
    toolchain::testing::SecretServiceSession keyring(workspace.root());
    ASSERT_TRUE(keyring.address().startsWith(QStringLiteral("unix:"))) << keyring.address().toStdString();
    testing::ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", keyring.address().toUtf8());
    environment.set("XDG_RUNTIME_DIR", keyring.runtime().toUtf8());

    const QUrl api(QStringLiteral("https://api.example.com/v1"));
    DesktopCustomerSessionStore session(createDesktopCredentialVault(), api);
    DesktopCustomerSessionStore pending(createDesktopCredentialVault(), api, true);
    const QString text = QStringLiteral(R"({"token":"t-1","refreshToken":"r-1","name":"관리자"})");
    runTask(session.write(text), std::chrono::seconds(30));
    EXPECT_EQ(runTask(session.read()), text);
    EXPECT_EQ(runTask(pending.read()), std::nullopt);
    runTask(session.clear());
    EXPECT_EQ(runTask(session.read()), std::nullopt);
}

} // namespace
} // namespace varnel::app
