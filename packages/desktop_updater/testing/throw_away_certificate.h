#pragma once
// A self-signed certificate for 127.0.0.1 made at test time with the openssl tool, and a network
// manager that trusts it and nothing else, so a test can serve https on loopback without touching
// the machine's trust store.

#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <optional>

namespace varnel::desktop_updater::testing {

struct ThrowAwayCertificate {
    QSslCertificate certificate;
    QSslKey key;

    // Writes the key and certificate into `folder`; none when the openssl tool is missing or fails.
    static std::optional<ThrowAwayCertificate> make(const QString& folder);
    QSslConfiguration serverConfiguration() const;
};

class TrustingNetworkManager : public QNetworkAccessManager {
public:
    explicit TrustingNetworkManager(QSslCertificate trusted) : trusted_(std::move(trusted)) {}

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QSslCertificate trusted_;
};

} // namespace varnel::desktop_updater::testing
