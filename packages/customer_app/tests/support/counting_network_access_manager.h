#pragma once
// The client the service under test speaks through, counting the replies that have not finished, so
// a test can wait for the wire to be quiet instead of for a stretch of wall time. It can also send
// chosen requests to a loopback port nobody listens on, so that their connection is refused.

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>

namespace varnel::customer_app::testing {

class CountingNetworkAccessManager final : public QNetworkAccessManager {
public:
    int inFlight() const { return inFlight_; }

    // Requests made so far whose path is `path` ("/customerRemote/turnStatus"), refused ones too.
    int madeTo(const QString& path) const { return made_.value(path); }
    // The next `times` requests whose path is `path` are refused.
    void refuseNext(const QString& path, int times) { refusals_[path] += times; }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override
    {
        QNetworkRequest sent = request;
        ++made_[request.url().path()];
        if (const auto refusal = refusals_.find(request.url().path()); refusal != refusals_.end() && *refusal > 0) {
            --*refusal;
            QUrl refused = request.url();
            refused.setPort(closedPort());
            sent.setUrl(refused);
        }
        QNetworkReply* reply = QNetworkAccessManager::createRequest(op, sent, outgoingData);
        ++inFlight_;
        // A reply deleted before it finished is over too; count each one down once.
        auto counted = std::make_shared<bool>(false);
        const auto over = [this, counted] {
            if (!*counted) {
                *counted = true;
                --inFlight_;
            }
        };
        connect(reply, &QNetworkReply::finished, this, over);
        connect(reply, &QObject::destroyed, this, over);
        return reply;
    }

private:
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    int inFlight_ = 0;
    QHash<QString, int> made_;
    QHash<QString, int> refusals_;
};

} // namespace varnel::customer_app::testing
