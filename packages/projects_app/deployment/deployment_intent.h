#pragma once
// One deployment request: which commit of which repository goes to which environment through which
// workflow, what the requester believes is live there now, and how the workflow behaves on failure.
// Its request id ties the journal entry, the run's title, the deployment record and the release
// document together; its compact JSON text is its identity.
#include "base/iso_time.h"
#include "base/json.h"
#include "projects_app/deployment/deployment_connection.h"
#include "projects_app/deployment/deployment_values.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace varnel::projects_app {

struct DeploymentIntentFields {
    QString requestId;
    DeploymentConnection connection;
    DeploymentEnvironment environment;
    QString sourceSha;
    // The commit the workflow ref resolved to when preparing.
    QString workflowSha;
    Timestamp createdAt;
    DeploymentOperation operation = DeploymentOperation::deploy;
    // For a rollback, the earlier artifact to restore.
    std::optional<QString> sourceArtifactDigest;
    // What the environment served when preparing; both or neither.
    std::optional<QString> expectedActiveSha;
    std::optional<QString> expectedActiveDigest;
    QString note;
    bool automaticRollback = true;
    // The environment has no observed release yet.
    bool firstDeployment = false;
};

class DeploymentIntent {
public:
    // Fails with DeploymentFailure `invalid` on the first broken rule, in this order: request id,
    // source commit, workflow commit, source digest, rollback without digest, expected commit,
    // expected digest, half an expected pair, note.
    explicit DeploymentIntent(DeploymentIntentFields fields);

    // Any failure to read, whatever its cause, is DeploymentFailure `invalid`.
    static DeploymentIntent fromJson(const Json& json);
    Json toJson() const;
    // The compact text of toJson: two intents are the same request exactly when these are equal.
    QByteArray identity() const;

    // The title the workflow's run must carry.
    QString runTitle() const;
    // The workflow dispatch's body: the ref and the inputs, all texts but automatic_rollback.
    Json dispatchBody() const;

    const QString& requestId() const { return f_.requestId; }
    const DeploymentConnection& connection() const { return f_.connection; }
    DeploymentEnvironment environment() const { return f_.environment; }
    const QString& sourceSha() const { return f_.sourceSha; }
    const QString& workflowSha() const { return f_.workflowSha; }
    Timestamp createdAt() const { return f_.createdAt; }
    DeploymentOperation operation() const { return f_.operation; }
    const std::optional<QString>& sourceArtifactDigest() const { return f_.sourceArtifactDigest; }
    const std::optional<QString>& expectedActiveSha() const { return f_.expectedActiveSha; }
    const std::optional<QString>& expectedActiveDigest() const { return f_.expectedActiveDigest; }
    const QString& note() const { return f_.note; }
    bool automaticRollback() const { return f_.automaticRollback; }
    bool firstDeployment() const { return f_.firstDeployment; }

    bool operator==(const DeploymentIntent& other) const { return identity() == other.identity(); }

private:
    DeploymentIntentFields f_;
};

// 24 to 80 of A-Z, a-z, 0-9, "_" and "-": what ties a request to its run, record and release.
bool isDeploymentRequestId(QStringView text);

// 24 bytes from the system's secure generator in unpadded base64url: 32 characters.
QString newDeploymentRequestId();

} // namespace varnel::projects_app
