#include "desktop_updater/testing/throw_away_certificate.h"

#include <QDir>
#include <QFile>
#include <QNetworkRequest>
#include <QProcess>

namespace varnel::desktop_updater::testing {

std::optional<ThrowAwayCertificate> ThrowAwayCertificate::make(const QString& folder)
{
    const QString keyPath = QDir(folder).filePath(QStringLiteral("loopback.key"));
    const QString certificatePath = QDir(folder).filePath(QStringLiteral("loopback.crt"));
    QProcess openssl;
    // -nodes leaves the key unencrypted, so it loads without a passphrase. Clients match the
    // address against the IP entry in subjectAltName.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath});
    // waitForFinished() is also false when openssl could not be started at all.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return std::nullopt;
    QFile keyFile(keyPath);
    QFile certificateFile(certificatePath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Unreadable PEM raises no error but gives null objects, hence the check below. The key
    // algorithm must match the "ec" key requested above.
    ThrowAwayCertificate made{QSslCertificate(certificateFile.readAll(), QSsl::Pem), QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem)};
    if (made.certificate.isNull() || made.key.isNull())
        return std::nullopt;
    return made;
}

QSslConfiguration ThrowAwayCertificate::serverConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // The server asks the client for no certificate; the client's check of the server is
    // unaffected.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

QNetworkReply* TrustingNetworkManager::createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    QNetworkRequest trusting(request);
    QSslConfiguration configuration = trusting.sslConfiguration();
    // Replaces the root list instead of adding to it, so a server with a certificate from a public
    // authority fails verification here.
    configuration.setCaCertificates({trusted_});
    trusting.setSslConfiguration(configuration);
    return QNetworkAccessManager::createRequest(op, trusting, outgoingData);
}

} // namespace varnel::desktop_updater::testing
