#pragma once
// Everything the progress view shows of the selected deployment, decided from the controller's
// selection, the project's snapshot and the time now, so each rule is checked without a window.
#include "base/iso_time.h"
#include "projects_app/deployment/deployment_controller.h"
#include "projects_app/deployment/deployment_screen_rows.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::projects_app {

enum class DeploymentStepStatus { todo, current, done, failed };

struct DeploymentStepLine {
    QString title;
    DeploymentStepStatus status = DeploymentStepStatus::todo;
    QString note;
    bool operator==(const DeploymentStepLine&) const = default;
};

enum class DeploymentAlertTone { info, success, danger };

struct DeploymentProgressAlert {
    DeploymentAlertTone tone;
    QString title;
    QString message;
};

enum class DeploymentTraceTone { secondary, success, error };

struct DeploymentTraceLine {
    QString text;
    DeploymentTraceTone tone = DeploymentTraceTone::secondary;
};

struct DeploymentMetadataLine {
    QString label;
    QString value;
};

// Which row of actions the header shows.
enum class DeploymentProgressActions { cancel, rollback, retry };

struct DeploymentProgress {
    QString appLine;
    QString headline;
    DeploymentBadge badge;
    bool running = true;
    DeploymentProgressActions actions = DeploymentProgressActions::cancel;
    bool cancelEnabled = false;
    QString rollbackText;
    bool rollbackEnabled = false;
    bool retryEnabled = false;
    QString versionLine;
    QList<DeploymentStepLine> steps;
    std::optional<DeploymentProgressAlert> outcomeAlert;
    QList<DeploymentMetadataLine> metadata;
    QList<DeploymentTraceLine> trace;
    // "마지막 확인 …" when there is an observation.
    QString observedLine;
    // None on a first deployment.
    std::optional<QString> rollbackLabel;
    std::optional<QString> rollbackRevision;
    // The artifact of the successful earlier record at the rollback revision, when there is one.
    std::optional<QString> previousDigest;
};

struct DeploymentProgressInputs {
    const SelectedDeployment& selected;
    std::optional<ProjectDeploymentSnapshot> snapshot;
    QList<ProjectEntry> projects;
    bool busy = false;
    Timestamp now;
};

DeploymentProgress deploymentProgress(const DeploymentProgressInputs& inputs);

// One step line of the four workflow steps; a failed health check shows on the traffic switch.
DeploymentStepLine deploymentProgressStep(const DeploymentObservation* observation, DeploymentPhase phase);
// From the request to the last completed step of a completed run, else to now.
Micros deploymentProgressElapsed(const SelectedDeployment& selected, Timestamp now);
// Whole minutes, ":" and two digits of seconds, never below zero: 0:07, 3:45, 72:00.
QString formatDeploymentDuration(Micros duration);

} // namespace varnel::projects_app
