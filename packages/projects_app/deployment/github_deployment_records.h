#pragma once
// The checks every record the hosted-git service answers must pass before the deployment side
// believes it: typed values, the service's own addresses of a run, and whether a run is the one a
// request started. Each fails with DeploymentFailure `invalid`.
#include "base/iso_time.h"
#include "base/json.h"
#include "projects_app/deployment/deployment_intent.h"
#include "projects_app/deployment/deployment_values.h"
#include "projects_app/deployment/github_deployment_api.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace varnel::projects_app::github_records {

// An integer above 0.
qint64 positive(const Json& value);
// A JSON object; a copy.
Json object(const Json& value);
// A JSON array; a copy.
Json list(const Json& value);
// Non-empty text with date and time, as UTC.
Timestamp date(const Json& value);
// The run states the service reports.
QString status(const Json& value);
// The run conclusions, or none for null.
std::optional<QString> conclusion(const Json& value);
QString sha(const Json& value);
QString digest(const Json& value);
// Text, else `invalid`.
QString text(const Json& value);
// The member, or null when missing.
const Json& member(const Json& object, const char* key);

// https, the expected host, port 443, no user information, query or fragment, and the expected path
// without regard to case.
bool sameGitHubUri(const QString& candidate, const QString& expectedHost, const QString& expectedPath);
// The run's page: "https://<web host>/<repository>/actions/runs/<id>".
QUrl runUrl(const Json& value, const DeploymentConnection& connection, qint64 id, const GitHubDeploymentSettings& settings);
// The run's REST address: "https://<API host>/repos/<repository>/actions/runs/<id>".
void requireRunApiUrl(const Json& value, const DeploymentConnection& connection, qint64 id, const GitHubDeploymentSettings& settings);

// The run check: `record` is a run of the request's workflow, titled for the request, at the
// request's workflow commit, created from 300 s before the request to 300 s after `now`.
DeploymentRun run(const DeploymentIntent& intent, const Json& record, qint64 workflowId, Timestamp now,
                  const GitHubDeploymentSettings& settings);

} // namespace varnel::projects_app::github_records
