#pragma once
// The client the service under test speaks through, counting the replies that have not finished, so
// a test can wait for the wire to be quiet instead of for a stretch of wall time.

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace varnel::customer_app::testing {

class CountingNetworkAccessManager final : public QNetworkAccessManager {
public:
    int inFlight() const { return inFlight_; }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override
    {
        QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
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
    int inFlight_ = 0;
};

} // namespace varnel::customer_app::testing
