#pragma once
// A certificate authority made for one test with the openssl tool, and server certificates it signs
// for a host name, so that a TLS server on loopback can be verified without the machine's trust store.

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <optional>

namespace varnel::projects_app {

class TestAuthority {
public:
    // Keys and certificates go to `folder`; none when the openssl tool is missing or fails.
    static std::optional<TestAuthority> make(const QString& folder, const QString& name);

    const QSslCertificate& certificate() const { return certificate_; }
    // A server configuration presenting a certificate for `host` signed by this authority.
    std::optional<QSslConfiguration> serverFor(const QString& host) const;

private:
    QString folder_;
    QString name_;
    QSslCertificate certificate_;
};

} // namespace varnel::projects_app
