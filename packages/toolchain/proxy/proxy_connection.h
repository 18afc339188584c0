#pragma once
// One client connection of the egress proxy, from its request head to the end of both directions.
// It owns both sockets and deletes itself when it is done.

#include "toolchain/proxy/policy_proxy_server.h"
#include "toolchain/proxy/proxy_target.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

namespace varnel::toolchain {

class ProxyConnection final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxHeadBytes = 65536;

    static void handle(QTcpSocket* client, std::shared_ptr<const PolicyProxyServer::Context> context);

private:
    ProxyConnection(QTcpSocket* client, std::shared_ptr<const PolicyProxyServer::Context> context);

    enum class Stage { readingHead, forwarding, answering, splicing, done };

    void clientReadable();
    void clientEnded();
    void judge(const QByteArray& head, const QByteArray& rest);
    QCoro::Task<void> forward(ProxyTarget target, QByteArray head, QByteArray rest);
    void refuse(const ProxyTarget& target, BlockedHostReason reason);
    void respond(int status, const QString& body);
    void splice();
    void upstreamEnded();
    void finishIfBothEnded();
    void finish();

    QTcpSocket* client_;
    QPointer<QTcpSocket> upstream_;
    std::shared_ptr<const PolicyProxyServer::Context> context_;
    QByteArray buffer_;
    Stage stage_ = Stage::readingHead;
    bool clientEnded_ = false;
    bool upstreamEnded_ = false;
};

} // namespace varnel::toolchain
