#pragma once
// The small values the deployment core and the hosted-git side pass between them: the environments,
// operations, phases and outcomes, and the version, run, receipt and dispatch records the service
// reports. Enumerations print as "Type.value"; their bare names are what files and the service carry.
#include "base/iso_time.h"

#include <QString>
#include <QUrl>
#include <array>
#include <optional>

namespace varnel::projects_app {

// Every listing of environments goes in this order.
enum class DeploymentEnvironment { development, staging, production };
enum class DeploymentOperation { deploy, rollback };
enum class DeploymentPhase { build, check, upload, switchTraffic, health, rollback };
// Only succeeded and rolledBack are verified: they alone end observation and verify a request.
enum class DeploymentOutcome { running, awaitingEvidence, succeeded, failed, rolledBack, cancelled };
enum class DeploymentFailureKind { authentication, closed, denied, invalid, journal, notFound, releaseUnknown, unavailable, uncertain };

inline constexpr std::array allDeploymentEnvironments{DeploymentEnvironment::development, DeploymentEnvironment::staging,
                                                      DeploymentEnvironment::production};
inline constexpr std::array allDeploymentPhases{DeploymentPhase::build,         DeploymentPhase::check,  DeploymentPhase::upload,
                                                DeploymentPhase::switchTraffic, DeploymentPhase::health, DeploymentPhase::rollback};

// The bare value name, as stored and sent.
QString nameOf(DeploymentEnvironment value);
QString nameOf(DeploymentOperation value);
QString nameOf(DeploymentPhase value);
QString nameOf(DeploymentOutcome value);
QString nameOf(DeploymentFailureKind value);

// "DeploymentEnvironment.production" and the like.
QString toString(DeploymentEnvironment value);
QString toString(DeploymentOperation value);
QString toString(DeploymentPhase value);
QString toString(DeploymentOutcome value);
QString toString(DeploymentFailureKind value);

// The value whose bare name is exactly `name`, or none.
std::optional<DeploymentEnvironment> deploymentEnvironmentNamed(QStringView name);
std::optional<DeploymentOperation> deploymentOperationNamed(QStringView name);
std::optional<DeploymentPhase> deploymentPhaseNamed(QStringView name);
std::optional<DeploymentOutcome> deploymentOutcomeNamed(QStringView name);
std::optional<DeploymentFailureKind> deploymentFailureKindNamed(QStringView name);

// The short Korean name the screens show.
QString label(DeploymentEnvironment environment);

// 40 lower-case hexadecimal digits, nothing else.
bool isDeploymentSha(QStringView text);
// "sha256:" and 64 lower-case hexadecimal digits, nothing else.
bool isDeploymentDigest(QStringView text);

struct DeploymentVersion {
    // A tag name of the repository, or the workflow ref when it is no tag.
    QString label;
    QString sha;
    bool operator==(const DeploymentVersion&) const = default;
};

// A workflow run as the hosted-git service reports it.
struct DeploymentRun {
    qint64 id = 0;
    qint64 runAttempt = 0;
    QString status;
    std::optional<QString> conclusion;
    QString actorLogin;
    Timestamp createdAt;
    QUrl htmlUrl;
    bool terminal() const { return status == u"completed"; }
    bool operator==(const DeploymentRun&) const = default;
};

// What the workflow leaves on its deployment record: what it deployed and what is live after it.
struct DeploymentReceipt {
    QString artifactDigest;
    QString activeRevision;
    QString activeDigest;
    bool healthPassed = false;
    bool rollbackVerified = false;
    bool operator==(const DeploymentReceipt&) const = default;
};

struct DeploymentDispatch {
    qint64 workflowRunId = 0;
    // Whether the run id made it into the journal's request.
    bool recorded = false;
    bool operator==(const DeploymentDispatch&) const = default;
};

} // namespace varnel::projects_app
