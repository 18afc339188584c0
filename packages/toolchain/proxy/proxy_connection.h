#pragma once
// One client connection of the egress proxy, from its request head to the end of both directions.
// It owns both sockets and deletes itself when it is done.

#include "toolchain/proxy/policy_proxy_server.h"
#include "toolchain/proxy/proxy_target.h"
#include "toolchain/proxy/request_head.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <chrono>

namespace varnel::toolchain {

class ProxyConnection final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxHeadBytes = 65536;
    static constexpr std::chrono::seconds headBound{30};
    static constexpr std::chrono::seconds dialBound{10};

    static void handle(QTcpSocket* client, std::shared_ptr<const PolicyProxyServer::Context> context);

private:
    ProxyConnection(QTcpSocket* client, std::shared_ptr<const PolicyProxyServer::Context> context);
    ~ProxyConnection() override;

    enum class Stage { readingHead, forwarding, answering, splicing, done };

    static QCoro::Task<void> expireHead(QPointer<ProxyConnection> connection, varnel::TimerSource* timers);
    void clientReadable();
    void clientEnded();
    void leaveHeadStage();
    void judge(const QByteArray& head, const QByteArray& rest);
    QCoro::Task<void> forward(ProxyTarget target, std::optional<RequestHead> plain, QByteArray rest);
    void refuse(const ProxyTarget& target, BlockedHostReason reason);
    void respond(int status, const QString& body);
    void splice();
    void copyToUpstream();
    void copyToClient();
    void upstreamEnded();
    void finishIfBothEnded();
    void finish();

    QTcpSocket* client_;
    QPointer<QTcpSocket> upstream_;
    std::shared_ptr<const PolicyProxyServer::Context> context_;
    QByteArray buffer_;
    Stage stage_ = Stage::readingHead;
    bool pendingHead_ = true;
    // What is left of a plain request's body; none for a tunnel, which is not bounded.
    std::optional<qint64> bodyLeft_;
    bool clientEnded_ = false;
    bool upstreamEnded_ = false;
};

} // namespace varnel::toolchain
