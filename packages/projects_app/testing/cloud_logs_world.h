#pragma once
// The cloud side of the log tests, answered through the stand-in `aws` of a HostedGitWorld: the
// caller identity for `sts get-caller-identity`, and pages of `logs filter-log-events` chosen by
// the input's nextToken. Every call is logged with its arguments and its input JSON.
#include "base/json.h"
#include "projects_app/testing/hosted_git_world.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::projects_app::testing {

struct CloudLogsCall {
    QStringList arguments;
    QString service;
    QString operation;
    // The value after --cli-input-json, parsed in its own key order; none without one.
    std::optional<Json> input;
    std::optional<QString> nextToken() const;
};

class CloudLogsWorld {
public:
    // Answers every `aws` call that reaches `transport`.
    explicit CloudLogsWorld(HostedGitWorld& transport);

    // What the identity call prints; at first an IAM user of kAccount in partition aws.
    void setIdentity(Json identity) { identity_ = std::move(identity); }
    // The page answered to a filter call carrying `token` (none: the first page). A token without a
    // page is refused as the service would.
    void putPage(std::optional<QString> token, Json page);
    // Every later call of `service` ("sts" or "logs") gets `answer` instead.
    void answer(const QString& service, StandInAnswer answer) { overrides_.insert(service, std::move(answer)); }

    const QList<CloudLogsCall>& calls() const { return calls_; }

    static inline const QString kAccount = QStringLiteral("123456789012");
    // One event as the service lists it.
    static Json event(const QString& id, qint64 timestampMs, const QString& message, const QString& stream = QStringLiteral("api/1"),
                      std::optional<qint64> ingestionMs = std::nullopt);
    // A page of `events` with an optional nextToken.
    static Json page(Json events, std::optional<QString> nextToken = std::nullopt);

private:
    StandInAnswer answerFor(const HostedGitCall& call);

    Json identity_;
    QHash<QString, Json> pages_;
    std::optional<Json> firstPage_;
    QHash<QString, StandInAnswer> overrides_;
    QList<CloudLogsCall> calls_;
};

} // namespace varnel::projects_app::testing
