#pragma once
// What a project's deployment workflow must declare for the program to dispatch it, checked on the
// workflow file at the very commit the request names, before anything is journalled or sent: the run
// title that ties a run to its request, the contract version, and the ten inputs of the dispatch.
// The file is read as YAML 1.2, only at the keys the contract names.
#include "base/json.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/github_deployment_api.h"

#include <QCoroTask>
#include <optional>

namespace varnel::projects_app {

inline constexpr char kDeploymentContract[] = "varnel-deployment-v1";
inline constexpr qint64 kMaxWorkflowFileBytes = 131072;

// Reads `.github/workflows/<file>` at the intent's workflow commit. A failure of the request keeps
// its kind (`notFound` for a file missing at that commit); a file that breaks the contract for the
// intent's environment fails `invalid`.
QCoro::Task<void> validateDeploymentContract(GitHubDeploymentApi& api, DeploymentIntent intent);

// The checks on the contents answer alone; fails `invalid`.
void checkWorkflowContents(const std::optional<Json>& answer, const DeploymentIntent& intent);

} // namespace varnel::projects_app
