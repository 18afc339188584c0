#pragma once
// One past deployment as the hosted-git service reports it: the deployment record a run of the
// project's workflow wrote, already confirmed against its run by the catalog. The request behind it
// can be rebuilt, so that its run is observed again with the checks of a fresh deployment.
#include "base/iso_time.h"
#include "base/json.h"
#include "projects_app/deployment/deployment_connection.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/deployment_values.h"

#include <QString>
#include <memory>
#include <optional>

namespace varnel::projects_app {

struct DeploymentHistoryRecordFields {
    qint64 id = 0;
    QString requestId;
    qint64 workflowRunId = 0;
    qint64 runAttempt = 0;
    QString sha;
    QString workflowSha;
    DeploymentEnvironment environment = DeploymentEnvironment::development;
    QString actor;
    Timestamp createdAt;
    // The newest status's state: "success", "failure", "error", "pending", "queued", "in_progress"
    // or "inactive"; none when the record has no status yet.
    std::optional<QString> state;
    // The deployment's payload object.
    Json payload = Json::object();
};

class DeploymentHistoryRecord {
public:
    explicit DeploymentHistoryRecord(DeploymentHistoryRecordFields fields);

    qint64 id() const { return f_.id; }
    const QString& requestId() const { return f_.requestId; }
    qint64 workflowRunId() const { return f_.workflowRunId; }
    qint64 runAttempt() const { return f_.runAttempt; }
    const QString& sha() const { return f_.sha; }
    const QString& workflowSha() const { return f_.workflowSha; }
    DeploymentEnvironment environment() const { return f_.environment; }
    const QString& actor() const { return f_.actor; }
    Timestamp createdAt() const { return f_.createdAt; }
    const std::optional<QString>& state() const { return f_.state; }
    // Only ever read: the record keeps its own copy.
    const Json& payload() const { return f_.payload; }

    // The payload's "artifact_digest" when it is a well-formed digest.
    std::optional<QString> artifactDigest() const;
    // The request behind this deployment, as requested at `requestedAt` over `connection`. A payload
    // that breaks the intent's rules fails with DeploymentFailure `invalid`.
    DeploymentIntent intent(const DeploymentConnection& connection, Timestamp requestedAt) const;

    bool operator==(const DeploymentHistoryRecord&) const = default;

private:
    DeploymentHistoryRecordFields f_;
};

} // namespace varnel::projects_app
