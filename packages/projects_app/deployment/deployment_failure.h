#pragma once
// The one failure type of the deployment features, with its closed set of kinds, and the Korean
// sentence the screens show for any failure. The operational-log feature's failure is its own
// (projects_app/operational_logs/operational_log_failure.h); it is included here because the
// application's access checks throw either.
#include "base/failures.h"
#include "projects_app/deployment/deployment_values.h"
#include "projects_app/operational_logs/operational_log_failure.h"

#include <QString>
#include <exception>
#include <optional>

namespace varnel::projects_app {

class DeploymentFailure : public VarnelError {
public:
    using Kind = DeploymentFailureKind;

    // `runId` is a workflow run that is known although the step failed.
    explicit DeploymentFailure(Kind kind, std::optional<qint64> runId = std::nullopt) : kind_(kind), runId_(runId) {}
    // The hosted-git command-line tool could not be started because it is not installed. Callers
    // branch on kinds, so this stays `unavailable`; only the message tells the person what is missing.
    static DeploymentFailure toolMissing();

    Kind kind() const { return kind_; }
    const std::optional<qint64>& runId() const { return runId_; }
    bool isToolMissing() const { return toolMissing_; }
    // "DeploymentFailure(<kind>)"
    QString text() const override;

private:
    Kind kind_;
    std::optional<qint64> runId_;
    bool toolMissing_ = false;
};

// The sentence for any failure; whatever is no DeploymentFailure gets the generic one.
QString deploymentFailureMessage(const std::exception& error);
QString deploymentFailureMessage(const std::exception_ptr& error);

} // namespace varnel::projects_app
