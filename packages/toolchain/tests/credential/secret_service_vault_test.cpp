// The Linux vault against a real Secret Service: a private session bus with a throw-away, unlocked
// gnome-keyring whose files live in the test's own folder. The test process itself has no session
// bus, so a pass also shows that the vault's tool runs get the bus address through the allow-list.

#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "toolchain/credential/credential_store_failure.h"
#include "toolchain/credential/linux_secret_tool_backend.h"
#include "toolchain/credential/os_credential_vault.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace varnel::toolchain {
namespace {

using varnel::testing::expectFailure;
using varnel::testing::runTask;

// Starts the keyring in the foreground, waits until it owns the Secret Service name (else D-Bus
// activation could start a locked one), prints the bus address and keeps everything up until its
// input closes.
const char* sessionScript = R"sh(
printf 'throw-away' | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
keyring=$!
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
  tries=$((tries + 1))
  [ "$tries" -gt 200 ] && { kill "$keyring"; exit 3; }
  sleep 0.05
done
echo "$DBUS_SESSION_BUS_ADDRESS"
cat >/dev/null
kill "$keyring"
wait "$keyring"
)sh";

class SecretServiceSession {
public:
    explicit SecretServiceSession(const QString& folder) : runtime_(folder + QStringLiteral("/run"))
    {
        QDir().mkpath(runtime_);
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.insert(QStringLiteral("HOME"), folder);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(sessionScript)});
        if (process_.waitForReadyRead(20000))
            address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~SecretServiceSession()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(5000);
    }

    const QString& address() const { return address_; }
    const QString& runtime() const { return runtime_; }

private:
    QString runtime_;
    QString address_;
    QProcess process_;
};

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
