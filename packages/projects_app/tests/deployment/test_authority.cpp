/*
 * Drives the openssl command line tool to create a self-signed authority and then server
 * certificates signed by it. make has to succeed first, because serverFor signs with the key and
 * certificate files that make left in the folder. Failures come back as an empty optional rather
 * than an exception.
 */
#include "projects_app/tests/deployment/test_authority.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace varnel::projects_app {
namespace {

bool openssl(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("openssl"), arguments);
    // Blocks for up to 60000 ms. A tool that cannot be started also ends here as false.
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// An unreadable file gives empty bytes, which parse to a null certificate or key; the callers test
// for that.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The key is written without a passphrase, so serverFor can load it and openssl can sign with it
// unattended.
const QStringList kEcKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

} // namespace

std::optional<TestAuthority> TestAuthority::make(const QString& folder, const QString& name)
{
    TestAuthority made;
    made.folder_ = folder;
    made.name_ = name;
    const QDir dir(folder);
    // CA:TRUE and keyCertSign are what allow a verifier to accept certificates signed by this one.
    if (!openssl(QStringList{"req", "-x509"} + kEcKey +
                 QStringList{"-subj", "/CN=" + name, "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                             "keyUsage=critical,keyCertSign,cRLSign", "-days", "1", "-keyout", dir.filePath(name + ".key"), "-out",
                             dir.filePath(name + ".crt")}))
        return std::nullopt;
    made.certificate_ = QSslCertificate(contentsOf(dir.filePath(name + ".crt")), QSsl::Pem);
    if (made.certificate_.isNull())
        return std::nullopt;
    return made;
}

std::optional<QSslConfiguration> TestAuthority::serverFor(const QString& host) const
{
    const QDir dir(folder_);
    const QString stem = dir.filePath(name_ + "-" + host);
    QFile extensions(stem + ".ext");
    if (!extensions.open(QIODevice::WriteOnly))
        return std::nullopt;
    // The host goes into subjectAltName because TLS clients match the name there. The signing step
    // reads this file, so it is closed first.
    extensions.write("subjectAltName=DNS:" + host.toUtf8() + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    extensions.close();
    if (!openssl(QStringList{"req"} + kEcKey + QStringList{"-subj", "/CN=" + host, "-keyout", stem + ".key", "-out", stem + ".csr"}) ||
        !openssl({"x509", "-req", "-in", stem + ".csr", "-CA", dir.filePath(name_ + ".crt"), "-CAkey", dir.filePath(name_ + ".key"),
                  "-CAcreateserial", "-days", "1", "-extfile", stem + ".ext", "-out", stem + ".crt"}))
        return std::nullopt;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(contentsOf(stem + ".crt"), QSsl::Pem));
    configuration.setPrivateKey(QSslKey(contentsOf(stem + ".key"), QSsl::Ec, QSsl::Pem));
    // The server asks its clients for no certificate; clients can still verify the server.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (configuration.localCertificate().isNull() || configuration.privateKey().isNull())
        return std::nullopt;
    return configuration;
}

} // namespace varnel::projects_app
