/*
 * Builds a project's deployable versions and its deployment history from GitHub answers. load
 * reads the tags, then the workflow id, then the listed records, and record follows an entry to
 * its run and, once the run matches, to its latest status. These awaits run one after another,
 * because a record can be judged only with the workflow id in hand. A failed check throws
 * DeploymentFailure invalid and ends the whole load, while an empty result from record just leaves
 * that entry out.
 */
#include "projects_app/deployment/github_deployment_catalog.h"

#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/deployment/deployment_workflow_contract.h"
#include "projects_app/deployment/github_deployment_records.h"

#include <QSet>
#include <algorithm>

namespace varnel::projects_app {

using namespace github_records;
using Kind = DeploymentFailureKind;

namespace {

// The noreturn mark lets newestState end on this call with no return behind it.
[[noreturn]] void refuseListing() { throw DeploymentFailure(Kind::invalid); }

void requireListing(bool holds)
{
    if (!holds)
        refuseListing();
}

// Returns a copy, so the value outlives the awaited optional, which is a temporary at the call
// sites.
Json answeredValue(const std::optional<Json>& answer)
{
    requireListing(answer.has_value());
    return *answer;
}

// text already refuses a non-string, including the null that member gives for a missing key; this
// adds the refusal of an empty string.
QString filledText(const Json& value)
{
    QString written = text(value);
    requireListing(!written.isEmpty());
    return written;
}

QStringList repositoryPath(const DeploymentConnection& connection, QStringList rest) { return connection.apiPath() + rest; }

DeploymentQuery pageOf(int size) { return {{QStringLiteral("per_page"), QString::number(size)}}; }

const QString kContractTask = QString::fromLatin1(kDeploymentContract);

// A value of the wrong type gives false instead of throwing, so record can pass over a foreign
// entry where text would fail the load.
bool isContractName(const Json& value) { return value.is_string() && fromStd(value.get<std::string>()) == kContractTask; }

// Takes the first entry as the newest. An empty list gives none, while a word outside the known
// ones fails the load.
std::optional<QString> newestState(const Json& statuses)
{
    const Json listed = list(statuses);
    if (listed.empty())
        return std::nullopt;
    const QString state = filledText(member(object(listed.front()), "state"));
    for (const char* known : {"success", "failure", "error", "pending", "queued", "in_progress", "inactive"}) {
        if (state == QLatin1String(known))
            return state;
    }
    refuseListing();
}

} // namespace

GitHubDeploymentCatalog::GitHubDeploymentCatalog(std::shared_ptr<GitHubDeploymentApi> runner,
                                                 std::shared_ptr<GitHubDeploymentService> service)
    : runner_(std::move(runner)), service_(std::move(service))
{
}

QCoro::Task<QList<DeploymentVersion>> GitHubDeploymentCatalog::readVersions(DeploymentConnection connection)
{
    const QStringList path = repositoryPath(connection, {QStringLiteral("tags")});
    const Json tags = list(answeredValue(co_await runner_->get(path, pageOf(kTagLimit))));
    QList<DeploymentVersion> versions;
    QSet<QString> names;
    for (const Json& listed : tags) {
        const Json tag = object(listed);
        const QString name = text(member(tag, "name"));
        // One bad tag fails the load: a name of 200 characters passes and one of 201 does not. A
        // repeated name is refused so that a label stands for one commit.
        requireListing(!name.isEmpty() && name.size() <= 200 && !names.contains(name));
        names.insert(name);
        versions.append(DeploymentVersion{.label = name, .sha = sha(member(object(member(tag, "commit")), "sha"))});
    }
    // The ref may be a branch, or a tag that the page of 100 did not reach; it is then resolved to
    // a commit and appended last. A ref already among the tags costs no further call.
    if (!names.contains(connection.workflowRef())) {
        const QString resolved = co_await service_->resolveRevision(connection, connection.workflowRef());
        versions.append(DeploymentVersion{.label = connection.workflowRef(), .sha = resolved});
    }
    co_return versions;
}

// The arguments are taken by value because the coroutine still uses them after it suspends. The
// workflow and attempt tests that return none must stay ahead of the strict comparison of run and
// record, or a foreign run would fail the load for its title or commit.
QCoro::Task<std::optional<DeploymentHistoryRecord>> GitHubDeploymentCatalog::record(DeploymentConnection connection, Json listed,
                                                                                    qint64 workflowId)
{
    const Json record = object(listed);
    const Json payload = object(member(record, "payload"));
    if (!isContractName(member(record, "task")) || !isContractName(member(payload, "contract")))
        co_return std::nullopt;
    const qint64 runId = positive(member(payload, "workflow_run_id"));
    const QStringList runPath = repositoryPath(connection, {QStringLiteral("actions"), QStringLiteral("runs"), QString::number(runId)});
    const Json run = object(answeredValue(co_await runner_->get(runPath)));

    // A run of another workflow, or a record an earlier attempt left, is not this history's.
    const Json& workflowPath = member(run, "path");
    // The path may carry a ref after an @, which section cuts off:
    // ".github/workflows/deploy.yml@main" is compared as ".github/workflows/deploy.yml". A missing
    // workflow_id is null, differs from the number and so passes the record over.
    if (member(run, "workflow_id") != workflowId || !workflowPath.is_string() ||
        fromStd(workflowPath.get<std::string>()).section(u'@', 0, 0) != QStringLiteral(".github/workflows/") + connection.workflowFile())
        co_return std::nullopt;
    const Json& recordAttempt = member(payload, "run_attempt");
    const Json& runAttempt = member(run, "run_attempt");
    // With the run at attempt 2, a record of attempt 1 is passed over. A record of attempt 3 goes
    // on and fails the equality check below.
    if (recordAttempt.is_number_integer() && runAttempt.is_number_integer()) {
        if (positive(recordAttempt) < positive(runAttempt))
            co_return std::nullopt;
    }

    const QString requestId = text(member(payload, "request_id"));
    const Json& repository = member(run, "repository");
    // The record has now claimed this run of this workflow, so a mismatch is a contradiction and
    // throws instead of returning none.
    requireListing(positive(member(run, "id")) == runId && member(run, "event") == "workflow_dispatch" &&
            text(member(run, "display_title")) == QStringLiteral("varnel-deploy:") + requestId &&
            text(member(run, "head_sha")) == text(member(payload, "workflow_sha")) && runAttempt == recordAttempt);
    const QString fullName = filledText(member(object(repository), "full_name"));
    requireListing(fullName.compare(connection.repository(), Qt::CaseInsensitive) == 0);

    const qint64 id = positive(member(record, "id"));
    // Asked for after the run checks, so a record that was passed over costs no status call. One
    // entry is enough, as newestState reads just the first.
    const QStringList statusesPath = repositoryPath(connection, {QStringLiteral("deployments"), QString::number(id), QStringLiteral("statuses")});
    const Json statuses = answeredValue(co_await runner_->get(statusesPath, pageOf(1)));
    std::optional<QString> state = newestState(statuses);

    const QString source = filledText(member(record, "sha"));
    const QString workflowSha = filledText(member(payload, "workflow_sha"));
    requireListing(!requestId.isEmpty());
    const std::optional<DeploymentEnvironment> environment = deploymentEnvironmentNamed(text(member(record, "environment")));
    requireListing(environment.has_value());
    const Timestamp createdAt = date(member(record, "created_at"));
    // The commit stands both in the record and in its payload, and the two must agree before
    // either is shown.
    requireListing(isDeploymentSha(source) && isDeploymentSha(workflowSha) && text(member(payload, "source_sha")) == source &&
            isDeploymentRequestId(requestId));
    // Two missing attempts are both null and compare equal above; positive refuses that case here.
    const qint64 attempt = positive(recordAttempt);

    // An empty name the workflow wrote is kept: it is what the requester was called.
    const Json& actorName = member(payload, "actor_name");
    // The creator's login stands in when actor_name is missing, null or not a string, and unlike
    // actor_name it must not be empty.
    const QString actor = actorName.is_string() ? fromStd(actorName.get<std::string>())
                                                : filledText(member(object(member(record, "creator")), "login"));
    co_return DeploymentHistoryRecord(DeploymentHistoryRecordFields{
        .id = id,
        .requestId = requestId,
        .workflowRunId = runId,
        .runAttempt = attempt,
        .sha = source,
        .workflowSha = workflowSha,
        .environment = *environment,
        .actor = actor,
        .createdAt = createdAt,
        .state = std::move(state),
        .payload = payload,
    });
}

QCoro::Task<DeploymentCatalogSnapshot> GitHubDeploymentCatalog::load(DeploymentConnection connection)
{
    QList<DeploymentVersion> versions = co_await readVersions(connection);
    const qint64 workflowId = positive(member(co_await service_->workflow(connection), "id"));
    // The task filter keeps other deployments from using up the 20 places. No second page is read,
    // so older records stay out of the history.
    DeploymentQuery query{{QStringLiteral("task"), kContractTask}};
    query += pageOf(kRecordLimit);
    query.append({QStringLiteral("page"), QStringLiteral("1")});
    const QStringList path = repositoryPath(connection, {QStringLiteral("deployments")});
    const Json records = list(answeredValue(co_await runner_->get(path, std::move(query))));

    QList<DeploymentHistoryRecord> history;
    for (const Json& listed : records) {
        if (std::optional<DeploymentHistoryRecord> found = co_await record(connection, listed, workflowId))
            history.append(std::move(*found));
    }
    // Newest first; records with the same time keep the order in which they were listed.
    std::stable_sort(history.begin(), history.end(), [](const DeploymentHistoryRecord& a, const DeploymentHistoryRecord& b) {
        return a.createdAt() > b.createdAt();
    });
    co_return DeploymentCatalogSnapshot(std::move(versions), std::move(history));
}

QCoro::Task<QStringList> GitHubDeploymentCatalog::changes(DeploymentConnection connection, std::optional<QString> fromSha, QString toSha)
{
    // Both commits are checked before the early return, so a malformed toSha fails even when there
    // is no fromSha.
    requireListing(isDeploymentSha(toSha) && (!fromSha || isDeploymentSha(*fromSha)));
    if (!fromSha || *fromSha == toSha)
        co_return QStringList();
    // Three dots ask for the changes since the common ancestor of the two commits, not for a plain
    // difference between them.
    const QStringList path = repositoryPath(connection, {QStringLiteral("compare"), *fromSha + QStringLiteral("...") + toSha});
    const Json compared = object(answeredValue(co_await runner_->get(path, pageOf(30))));
    const Json files = list(member(compared, "files"));
    QStringList lines;
    for (size_t at = 0; at < files.size() && at < size_t(kChangeLines); ++at) {
        const Json file = object(files.at(at));
        lines << filledText(member(file, "filename")) + QStringLiteral(" · ") + filledText(member(file, "status"));
    }
    // With 15 files listed, 12 get a line and the closing line counts 3; with 12 there is no
    // closing line. The comparison also keeps the unsigned subtraction from wrapping.
    if (files.size() > size_t(kChangeLines))
        lines << QStringLiteral("외 %1개 파일").arg(files.size() - size_t(kChangeLines));
    co_return lines;
}

QCoro::Task<Timestamp> GitHubDeploymentCatalog::requestedAt(DeploymentConnection connection, qint64 runId)
{
    const QStringList path = repositoryPath(connection, {QStringLiteral("actions"), QStringLiteral("runs"), QString::number(runId)});
    const Json run = object(answeredValue(co_await runner_->get(path)));
    // An answer about another run is refused. As positive rejects 0 and below, such a runId can't
    // match either.
    requireListing(positive(member(run, "id")) == runId);
    co_return date(member(run, "created_at"));
}

} // namespace varnel::projects_app
