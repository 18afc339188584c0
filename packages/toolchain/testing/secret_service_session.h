#pragma once
// A real Secret Service for a test: a private session bus with a throw-away, unlocked gnome-keyring
// whose files live in the test's own folder. Everything stops when the object goes.

#include <QProcess>
#include <QString>

namespace varnel::toolchain::testing {

class SecretServiceSession {
public:
    // Waits until the keyring owns the Secret Service name; `address()` is empty when it never did.
    explicit SecretServiceSession(const QString& folder);
    ~SecretServiceSession();
    SecretServiceSession(const SecretServiceSession&) = delete;
    SecretServiceSession& operator=(const SecretServiceSession&) = delete;

    // The bus address ("unix:…").
    const QString& address() const { return address_; }
    // The XDG runtime folder the keyring uses.
    const QString& runtime() const { return runtime_; }

private:
    QString runtime_;
    QString address_;
    QProcess process_;
};

} // namespace varnel::toolchain::testing
