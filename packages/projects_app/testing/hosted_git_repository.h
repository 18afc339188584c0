#pragma once
// One repository of the scriptable hosted-git world, with the REST paths the deployment service
// uses: the workflow record, commits, workflow dispatches (which create a run or not), the runs of
// the workflow with their filters and pages, a run, its cancel, the jobs of a run attempt and the
// deployment records with their filters and statuses, the tags and the comparison of two commits.
// Tests change its members to shape what it answers.

#include "base/clock.h"
#include "base/json.h"
#include "projects_app/testing/hosted_git_world.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace varnel::projects_app::testing {

class HostedGitRepository {
public:
    enum class DispatchAnswer { complete, empty, otherHost, refused };

    // Routes the world's calls for `name` ("owner/name") here; runs are created at `clock`'s time.
    HostedGitRepository(HostedGitWorld& world, QString name, const Clock& clock);

    QString name;
    QString workflowFile = QStringLiteral("deploy.yml");
    qint64 workflowId = 77;
    QString workflowState = QStringLiteral("active");
    // Ref or commit → commit.
    QHash<QString, QString> commits;
    // Newest last; the run list answers newest first.
    QList<Json> runs;
    // "<run id>/<attempt>" → jobs.
    QHash<QString, QList<Json>> jobs;
    QList<Json> deployments;
    // Deployment id → its statuses, newest first.
    QHash<qint64, QList<Json>> statuses;
    // In the order the service lists them.
    QList<Json> tags;
    // "<from>...<to>" → the changed files.
    QHash<QString, QList<Json>> comparisons;
    bool createRunOnDispatch = true;
    DispatchAnswer dispatchAnswer = DispatchAnswer::complete;
    // Dispatches seen, per request id.
    QHash<QString, int> dispatches;

    // A run of the workflow as the service reports one, titled for `requestId`.
    Json makeRun(qint64 id, const QString& requestId, const QString& workflowSha, Timestamp createdAt) const;
    Json* run(qint64 id);

private:
    std::optional<StandInAnswer> answer(const HostedGitCall& call);
    StandInAnswer dispatch(const HostedGitCall& call);

    const Clock& clock_;
    qint64 nextRunId_ = 9001;
};

} // namespace varnel::projects_app::testing
