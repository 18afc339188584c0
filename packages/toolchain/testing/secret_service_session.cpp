#include "toolchain/testing/secret_service_session.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

namespace varnel::toolchain::testing {

namespace {

// Starts the keyring in the foreground, waits until it owns the Secret Service name (else D-Bus
// activation could start a locked one), prints the bus address and keeps everything up until its
// input closes.
const char* keyringSessionScript = R"sh(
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

} // namespace

SecretServiceSession::SecretServiceSession(const QString& folder) : runtime_(folder + QStringLiteral("/run"))
{
    QDir().mkpath(runtime_);
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral("dbus-run-session"),
                   {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(keyringSessionScript)});
    if (process_.waitForReadyRead(20000))
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
}

SecretServiceSession::~SecretServiceSession()
{
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000))
        process_.kill();
    process_.waitForFinished(5000);
}

} // namespace varnel::toolchain::testing
