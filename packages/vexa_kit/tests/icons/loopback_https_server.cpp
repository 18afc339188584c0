#include "loopback_https_server.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace varnel::vexa_kit::testing {

namespace {

// Made with openssl (EC P-256, subjectAltName IP:127.0.0.1, 2000-01-01 to 2100-01-01); only these
// tests trust it.
constexpr char kLoopbackKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgg+PhjXCGoApVmEpe
DBBvShNj4b1g5ZonRJpxZrHsSZmhRANCAAS/4uLyRHM7lABHkjI89DhMQyCvf2LB
pfA4SG5aMaJTUK4qV1JTyB8RgDxH0eXxttK/amQ2HvsfF1wDm+vG7Gj0
-----END PRIVATE KEY-----
)";

constexpr char kLoopbackCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBXDCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEwMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABL/i4vJEczuUAEeS
Mjz0OExDIK9/YsGl8DhIbloxolNQripXUlPIHxGAPEfR5fG20r9qZDYe+x8XXAOb
68bsaPSjQzBBMA8GA1UdEQQIMAaHBH8AAAEwDwYDVR0TAQH/BAUwAwEB/zAdBgNV
HQ4EFgQUf+VEbsolqWvvCCyvM9U8Aa6KQLswCgYIKoZIzj0EAwIDSAAwRQIgKKi1
6jA8q5DtqZwCHMjCRPkkB4H9vyXc2jMv8VCpSLoCIQCkA3cvGGc9NQh8SKDuia0l
tlc4qEpSxH0DFpPjZ53G5g==
-----END CERTIFICATE-----
)";

QSslCertificate loopbackCertificate()
{
    return QSslCertificate(QByteArray(kLoopbackCertificate), QSsl::Pem);
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    default: return "Status";
    }
}

} // namespace

LoopbackHttpsServer::LoopbackHttpsServer()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(loopbackCertificate());
    tls.setPrivateKey(QSslKey(QByteArray(kLoopbackKey), QSsl::Ec, QSsl::Pem));
    server_.setSslConfiguration(tls);
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (server_.hasPendingConnections())
            serve(static_cast<QSslSocket*>(server_.nextPendingConnection()));
    });
    server_.listen(QHostAddress::LocalHost);
}

QUrl LoopbackHttpsServer::base() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server_.serverPort()));
}

QSslConfiguration LoopbackHttpsServer::clientSsl()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({loopbackCertificate()});
    return tls;
}

void LoopbackHttpsServer::serve(QSslSocket* socket)
{
    socket->setParent(this);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] {
        if (socket->property("answered").toBool())
            return;
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n"))
            return;
        socket->setProperty("answered", true);
        const QByteArray target = head.left(head.indexOf("\r\n")).split(' ').value(1);
        targets_ << target;
        const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        const LoopbackAnswer answer = answers_.value(path, LoopbackAnswer{.status = 404});
        if (answer.stall)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status) + "\r\n"
                      + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(answer.body.size())
                      + "\r\nConnection: close\r\n\r\n" + answer.body);
        socket->disconnectFromHost();
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace varnel::vexa_kit::testing
