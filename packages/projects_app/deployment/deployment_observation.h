#pragma once
// One look at a deployment: the run, the contract steps found in its jobs, the receipt the workflow
// wrote and the release document the app serves. A run that concluded "success" is not yet a
// deployment that succeeded: only a fresh release document that agrees with the receipt and the
// steps makes it one, and a failed run counts as rolled back only when the previous release is
// shown live again.
#include "base/iso_time.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/deployment_values.h"

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace varnel::projects_app {

// What a deployed app's release document said, and when it was read.
struct DeploymentReleaseObservation {
    // As the document writes it.
    QString repository;
    DeploymentEnvironment environment;
    QString requestId;
    QString sourceSha;
    QString artifactDigest;
    bool healthy = false;
    Timestamp observedAt;
    QUrl applicationUrl;
    bool operator==(const DeploymentReleaseObservation&) const = default;
};

struct DeploymentPhaseObservation {
    DeploymentPhase phase;
    QString status;
    std::optional<QString> conclusion;
    std::optional<Timestamp> startedAt;
    std::optional<Timestamp> completedAt;
    bool succeeded() const { return status == u"completed" && conclusion == u"success"; }
    bool failed() const { return status == u"completed" && conclusion == u"failure"; }
    bool operator==(const DeploymentPhaseObservation&) const = default;
};

class DeploymentObservation {
public:
    // `phases` in the order they were found; a later one for a phase already found takes its place.
    DeploymentObservation(DeploymentIntent intent, DeploymentRun run, std::vector<DeploymentPhaseObservation> phases,
                          std::optional<DeploymentReceipt> receipt, std::optional<DeploymentReleaseObservation> release,
                          Timestamp observedAt);

    const DeploymentIntent& intent() const { return intent_; }
    const DeploymentRun& run() const { return run_; }
    const std::vector<DeploymentPhaseObservation>& phases() const { return phases_; }
    const DeploymentPhaseObservation* phase(DeploymentPhase phase) const;
    const std::optional<DeploymentReceipt>& receipt() const { return receipt_; }
    const std::optional<DeploymentReleaseObservation>& release() const { return release_; }
    Timestamp observedAt() const { return observedAt_; }

    // Healthy, of this repository and environment, read at most 30 s before this observation.
    bool releaseFresh() const;
    DeploymentOutcome outcome() const;

private:
    bool phaseSucceeded(DeploymentPhase phase) const;
    bool phaseFailed(DeploymentPhase phase) const;
    bool preparationHolds() const;

    DeploymentIntent intent_;
    DeploymentRun run_;
    std::vector<DeploymentPhaseObservation> phases_;
    std::optional<DeploymentReceipt> receipt_;
    std::optional<DeploymentReleaseObservation> release_;
    Timestamp observedAt_;
};

} // namespace varnel::projects_app
