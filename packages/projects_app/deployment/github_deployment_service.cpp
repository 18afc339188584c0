/*
 * Starts a deployment as a GitHub workflow run and follows it to its result. dispatch checks the
 * intent, writes it to the journal, sends the request and attaches the run id; when the outcome is
 * uncertain, recover looks for the run by its title and attaches it instead. observe and cancel
 * take that run id and read the run afresh against the intent before going on. Failures carry a
 * kind the caller must tell apart: invalid for an answer that does not fit, journal for a failed
 * journal write, uncertain when a run may exist.
 */
#include "projects_app/deployment/github_deployment_service.h"

#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/deployment/deployment_workflow_contract.h"
#include "projects_app/deployment/github_deployment_records.h"

#include <QSet>
#include <chrono>

namespace varnel::projects_app {

using namespace github_records;
using namespace std::chrono_literals;
using Kind = DeploymentFailureKind;

namespace {

[[noreturn]] void refuseRecord() { throw DeploymentFailure(Kind::invalid); }

constexpr int kPageSize = 100;
// Together with the page size this bounds a listing at 500 entries. pages and recover both treat a
// full last page as a failure, since more entries could follow.
constexpr int kMaxPages = 5;

QString workflowPathOf(const DeploymentConnection& connection) { return QStringLiteral(".github/workflows/") + connection.workflowFile(); }

QStringList workflowApiPath(const DeploymentConnection& connection)
{
    return connection.apiPath() + QStringList{QStringLiteral("actions"), QStringLiteral("workflows"), connection.workflowFile()};
}

QStringList runApiPath(const DeploymentConnection& connection, qint64 runId)
{
    return connection.apiPath() + QStringList{QStringLiteral("actions"), QStringLiteral("runs"), QString::number(runId)};
}

// A missing answer and an answer that is no object fail alike, as invalid.
Json answerObject(const std::optional<Json>& answer)
{
    if (!answer)
        refuseRecord();
    return object(*answer);
}

// Names must match exactly. Other steps give none and phasesOf skips them, so a workflow may hold
// steps of its own between these.
std::optional<DeploymentPhase> phaseOfStep(const QString& name)
{
    static const std::pair<const char*, DeploymentPhase> steps[] = {
        {"varnel:build", DeploymentPhase::build},          {"varnel:check", DeploymentPhase::check},
        {"varnel:upload", DeploymentPhase::upload},        {"varnel:switch", DeploymentPhase::switchTraffic},
        {"varnel:health", DeploymentPhase::health},        {"varnel:rollback", DeploymentPhase::rollback},
    };
    for (const auto& [step, phase] : steps) {
        if (name == QLatin1String(step))
            return phase;
    }
    return std::nullopt;
}

// A missing or null time gives none, as for a step that has not begun or ended; a value that is
// present but no date is refused.
std::optional<Timestamp> optionalDate(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    return date(value);
}

// The contract steps of the run's jobs, in the order listed; each phase at most once.
std::vector<DeploymentPhaseObservation> phasesOf(const Json& jobs, const DeploymentIntent& intent, const DeploymentRun& run,
                                                 const GitHubDeploymentSettings& settings)
{
    std::vector<DeploymentPhaseObservation> phases;
    for (const Json& listed : jobs) {
        const Json job = object(listed);
        if (positive(member(job, "run_id")) != run.id)
            refuseRecord();
        // The attempt may be absent, as observe already names it in the path it asks; when present
        // it must agree.
        if (const Json& attempt = member(job, "run_attempt"); !attempt.is_null() && positive(attempt) != run.runAttempt)
            refuseRecord();
        if (text(member(job, "head_sha")) != intent.workflowSha())
            refuseRecord();
        requireRunApiUrl(member(job, "run_url"), intent.connection(), run.id, settings);
        const Json& steps = member(job, "steps");
        // Missing steps count as none, while steps of another type are refused. Both branches
        // yield a value, which the loop keeps alive until it ends.
        for (const Json& listedStep : steps.is_null() ? Json::array() : list(steps)) {
            const Json step = object(listedStep);
            const std::optional<DeploymentPhase> phase = phaseOfStep(text(member(step, "name")));
            if (!phase)
                continue;
            // phases spans all jobs of the run, so a "varnel:build" step in two different jobs is
            // refused just like one repeated within a job.
            for (const DeploymentPhaseObservation& found : phases) {
                if (found.phase == *phase)
                    refuseRecord();
            }
            phases.push_back(DeploymentPhaseObservation{
                .phase = *phase,
                .status = status(member(step, "status")),
                .conclusion = conclusion(member(step, "conclusion")),
                .startedAt = optionalDate(member(step, "started_at")),
                .completedAt = optionalDate(member(step, "completed_at")),
            });
        }
    }
    return phases;
}

bool isBoolean(const Json& value) { return value.is_boolean(); }

// The deployment record the run wrote, checked against the request, the run and the clock.
DeploymentReceipt receiptOf(const DeploymentIntent& intent, const DeploymentRun& run, const Json& record, Timestamp now)
{
    // The record's own fields are compared first, then the payload's, which repeat the source
    // commit and add the request, run, attempt, workflow commit and operation.
    const Json payload = object(member(record, "payload"));
    if (text(member(record, "sha")) != intent.sourceSha() || text(member(record, "environment")) != nameOf(intent.environment()) ||
        text(member(record, "task")) != QLatin1String(kDeploymentContract))
        refuseRecord();
    if (text(member(payload, "contract")) != QLatin1String(kDeploymentContract) ||
        text(member(payload, "request_id")) != intent.requestId() || positive(member(payload, "workflow_run_id")) != run.id ||
        positive(member(payload, "run_attempt")) != run.runAttempt || text(member(payload, "workflow_sha")) != intent.workflowSha() ||
        text(member(payload, "source_sha")) != intent.sourceSha() || text(member(payload, "operation")) != nameOf(intent.operation()))
        refuseRecord();
    // The types are settled here because get<bool> below would otherwise throw the JSON library's
    // own exception, not a DeploymentFailure.
    if (!isBoolean(member(payload, "health_passed")) || !isBoolean(member(payload, "rollback_verified")))
        refuseRecord();
    const QString artifact = digest(member(payload, "artifact_digest"));
    // Applies when the intent names the artifact to deploy; without one, any well-formed digest is
    // accepted.
    if (intent.sourceArtifactDigest() && artifact != *intent.sourceArtifactDigest())
        refuseRecord();
    const Timestamp observedAt = date(member(payload, "observed_at"));
    // With a run created at 12:00:00 and a clock at 12:05:00, an observation from 12:00:00 to
    // 12:06:00 passes, both ends included.
    if (observedAt < run.createdAt || observedAt > now + 60s)
        refuseRecord();
    return DeploymentReceipt{
        .artifactDigest = artifact,
        .activeRevision = sha(member(payload, "active_revision")),
        .activeDigest = digest(member(payload, "active_digest")),
        .healthPassed = member(payload, "health_passed").get<bool>(),
        .rollbackVerified = member(payload, "rollback_verified").get<bool>(),
    };
}

// A record of another request, or of an earlier attempt of this run.
bool belongsElsewhere(const Json& record, const DeploymentIntent& intent, const DeploymentRun& run)
{
    // Reads without throwing, because records of other requests may have any shape. A record with
    // this request id but an odd run id or attempt is not passed over: it goes on to receiptOf,
    // which refuses it.
    const Json& payload = member(record, "payload");
    if (!payload.is_object())
        return true;
    const Json& requestId = member(payload, "request_id");
    if (!requestId.is_string() || fromStd(requestId.get<std::string>()) != intent.requestId())
        return true;
    const Json& runId = member(payload, "workflow_run_id");
    const Json& attempt = member(payload, "run_attempt");
    // With the run at attempt 2, a record of attempt 1 belongs elsewhere; one of attempt 3 is kept
    // and then refused by receiptOf.
    return runId.is_number_integer() && runId.get<qint64>() == run.id && attempt.is_number_integer() &&
           attempt.get<qint64>() < run.runAttempt;
}

bool isControl(QChar c) { return c.unicode() <= 0x1f || c.unicode() == 0x7f; }

} // namespace

GitHubDeploymentService::GitHubDeploymentService(std::shared_ptr<GitHubDeploymentApi> runner,
                                                 std::shared_ptr<ProjectDeploymentJournal> journal, DeploymentReleaseReader releaseReader,
                                                 const Clock& clock)
    : runner_(std::move(runner)), journal_(std::move(journal)), releaseReader_(std::move(releaseReader)), clock_(clock)
{
}

QCoro::Task<Json> GitHubDeploymentService::workflow(DeploymentConnection connection)
{
    const std::optional<Json> answer = co_await runner_->get(workflowApiPath(connection));
    Json record = answerObject(answer);
    // Called for its check alone, so that a record without a usable id is refused here.
    positive(member(record, "id"));
    if (text(member(record, "path")) != workflowPathOf(connection))
        refuseRecord();
    co_return record;
}

QCoro::Task<qint64> GitHubDeploymentService::workflowId(DeploymentConnection connection)
{
    const Json record = co_await workflow(std::move(connection));
    co_return positive(member(record, "id"));
}

// With a key, the items are the array under that member of the answer; without one, the answer
// itself is the array. The result is a complete list or a failure, not a cut one.
QCoro::Task<Json> GitHubDeploymentService::pages(QStringList path, std::optional<std::string> key, DeploymentQuery query)
{
    Json items = Json::array();
    for (int page = 1; page <= kMaxPages; ++page) {
        // Copied afresh for each round, since the page parameters are appended to it and the
        // result is moved away.
        DeploymentQuery paged = query;
        paged += {{QStringLiteral("per_page"), QString::number(kPageSize)}, {QStringLiteral("page"), QString::number(page)}};
        const std::optional<Json> answer = co_await runner_->get(path, std::move(paged));
        if (!answer)
            refuseRecord();
        const Json listed = key ? list(member(object(*answer), key->c_str())) : list(*answer);
        for (const Json& item : listed)
            items.push_back(item);
        // A short page ends the listing. For 200 items pages 1 and 2 are full, and the empty page
        // 3 ends it.
        if (listed.size() < size_t(kPageSize))
            co_return items;
    }
    // Five full pages leave it open whether more follow, so even exactly 500 items are refused.
    refuseRecord();
}

// Turns a branch, tag or commit into the full commit id. The ref becomes part of the request path,
// so empty, overlong and control-character refs are refused before anything is asked.
QCoro::Task<QString> GitHubDeploymentService::resolveRevision(DeploymentConnection connection, QString ref)
{
    if (ref.isEmpty() || ref.size() > 200 || std::any_of(ref.begin(), ref.end(), isControl))
        refuseRecord();
    QStringList path = connection.apiPath();
    path += {QStringLiteral("commits"), ref};
    const std::optional<Json> answer = co_await runner_->get(std::move(path));
    co_return sha(member(answerObject(answer), "sha"));
}

// Needs the workflow id from workflowId first. run ties the answer to the intent, and the id check
// then ties it to the run that was asked for.
QCoro::Task<DeploymentRun> GitHubDeploymentService::readRun(DeploymentIntent intent, qint64 runId, qint64 workflowId)
{
    const std::optional<Json> answer = co_await runner_->get(runApiPath(intent.connection(), runId));
    const DeploymentRun found = run(intent, answerObject(answer), workflowId, clock_.now(), runner_->settings());
    if (found.id != runId)
        refuseRecord();
    co_return found;
}

// The order is the contract: everything that can be checked by reading comes first, then the
// journal entry, then the request, then the run id. A failure before the journal step leaves
// neither an entry nor a run behind.
QCoro::Task<DeploymentDispatch> GitHubDeploymentService::dispatch(DeploymentIntent intent)
{
    const DeploymentConnection& connection = intent.connection();
    // An intent must either name the commit it expects to be live or say that this is the first
    // deployment.
    if (!intent.expectedActiveSha() && !intent.firstDeployment())
        throw DeploymentFailure(Kind::releaseUnknown);
    // Without a live release there is nothing to roll back to.
    if (!intent.expectedActiveSha() && intent.automaticRollback())
        refuseRecord();
    const Json record = co_await workflow(connection);
    if (member(record, "state") != "active")
        refuseRecord();
    // The ref is resolved again because a branch may have moved since the intent was made; the run
    // would then use another workflow commit than the one agreed.
    const QString workflowSha = co_await resolveRevision(connection, connection.workflowRef());
    const QString sourceSha = co_await resolveRevision(connection, intent.sourceSha());
    if (workflowSha != intent.workflowSha() || sourceSha != intent.sourceSha())
        refuseRecord();
    co_await validateDeploymentContract(*runner_, intent);

    try {
        // Must come before the request: if the process stops after sending, the entry is what
        // tells that a run may exist. Whatever the journal throws becomes the kind journal, and at
        // this point nothing has been sent.
        co_await journal_->begin(intent);
    } catch (...) {
        throw DeploymentFailure(Kind::journal);
    }
    std::optional<Json> answer;
    // Carries the failure out of the handler below, because co_await is not allowed inside a catch
    // block and the rejection has to be awaited.
    std::optional<DeploymentFailure> refused;
    try {
        QStringList path = workflowApiPath(connection);
        path.append(QStringLiteral("dispatches"));
        answer = co_await runner_->request(std::move(path), intent.dispatchBody());
    } catch (const DeploymentFailure& failure) {
        // An uncertain request may have started a run, so the journal must not record it as
        // rejected; the entry stays as it is.
        if (failure.kind() == Kind::uncertain)
            throw;
        refused = failure;
    }
    if (refused) {
        // Surely refused: the journal learns it before the caller does.
        try {
            co_await journal_->reject(intent);
        } catch (...) {
            // When the rejection can't be written, the caller gets the journal failure in place of
            // the original refusal.
            throw DeploymentFailure(Kind::journal);
        }
        throw *refused;
    }
    qint64 runId = 0;
    try {
        // The request has been accepted by now, so an answer that is missing or malformed is not
        // reported as invalid; the handler turns these failures into uncertain. The two address
        // checks are made for their refusal alone.
        const Json accepted = answerObject(answer);
        runId = positive(member(accepted, "workflow_run_id"));
        runUrl(member(accepted, "html_url"), connection, runId, runner_->settings());
        requireRunApiUrl(member(accepted, "run_url"), connection, runId, runner_->settings());
    } catch (const DeploymentFailure&) {
        // The run may have started: recovery finds it by its title.
        throw DeploymentFailure(Kind::uncertain);
    }
    try {
        co_await journal_->attachRun(intent, runId);
    } catch (...) {
        // The run exists, so throwing would hide its id. The caller gets the id and learns from
        // recorded that the journal lacks it.
        co_return DeploymentDispatch{.workflowRunId = runId, .recorded = false};
    }
    co_return DeploymentDispatch{.workflowRunId = runId, .recorded = true};
}

QCoro::Task<std::optional<qint64>> GitHubDeploymentService::recover(DeploymentIntent intent)
{
    const DeploymentConnection& connection = intent.connection();
    const qint64 workflow = co_await workflowId(connection);
    // Matches the earliest creation time that run accepts, so the search does not leave out a run
    // that would pass.
    const QString lowerBound = formatIsoUtc(intent.createdAt() - 300s);
    QList<qint64> runs;
    for (int page = 1; page <= kMaxPages; ++page) {
        DeploymentQuery query{{QStringLiteral("event"), QStringLiteral("workflow_dispatch")},
                              {QStringLiteral("created"), QStringLiteral(">=") + lowerBound},
                              {QStringLiteral("per_page"), QString::number(kPageSize)},
                              {QStringLiteral("page"), QString::number(page)}};
        QStringList path = workflowApiPath(connection);
        path.append(QStringLiteral("runs"));
        const std::optional<Json> answer = co_await runner_->get(std::move(path), std::move(query));
        const Json listed = list(member(answerObject(answer), "workflow_runs"));
        for (const Json& element : listed) {
            const Json candidate = object(element);
            // Must come before run, which throws on a foreign title and would end the search at
            // the first unrelated entry.
            if (member(candidate, "display_title") != toStd(intent.runTitle()))
                continue;
            const qint64 id = run(intent, candidate, workflow, clock_.now(), runner_->settings()).id;
            // A run can turn up on two pages when newer runs shift the listing between requests,
            // and must not count as two.
            if (!runs.contains(id))
                runs.append(id);
        }
        // Two different runs with the same title leave no way to tell which one belongs to the
        // request.
        if (runs.size() > 1)
            throw DeploymentFailure(Kind::uncertain);
        // A full page may be followed by more, so the search goes on even with one match in hand,
        // to rule out a second.
        if (listed.size() >= size_t(kPageSize))
            continue;
        // The listing was read to its end without a match; the journal is left untouched.
        if (runs.isEmpty())
            co_return std::nullopt;
        try {
            co_await journal_->attachRun(intent, runs.front());
        } catch (...) {
            // The failure carries the run id, so the find is not lost with the failed write.
            throw DeploymentFailure(Kind::journal, runs.front());
        }
        co_return runs.front();
    }
    // Reached after five full pages: a run may still lie beyond them, so neither none nor a single
    // match can be reported.
    throw DeploymentFailure(Kind::uncertain);
}

QCoro::Task<void> GitHubDeploymentService::cancel(DeploymentIntent intent, qint64 runId)
{
    const qint64 workflow = co_await workflowId(intent.connection());
    const DeploymentRun found = co_await readRun(intent, runId, workflow);
    // readRun has tied the run to the intent, so a foreign run is not cancelled; a run that has
    // already ended is refused.
    if (found.terminal())
        refuseRecord();
    QStringList path = runApiPath(intent.connection(), runId);
    path.append(QStringLiteral("cancel"));
    // The answer is not read. Returning means the request went through, not that the run has
    // stopped; observe shows that.
    co_await runner_->request(std::move(path), Json::object());
}

QCoro::Task<DeploymentObservation> GitHubDeploymentService::observe(DeploymentIntent intent, qint64 runId)
{
    if (runId <= 0)
        refuseRecord();
    const GitHubDeploymentSettings settings = runner_->settings();
    const qint64 workflow = co_await workflowId(intent.connection());
    const DeploymentRun found = co_await readRun(intent, runId, workflow);
    QStringList jobsPath = runApiPath(intent.connection(), runId);
    // Names the attempt just read, so the jobs still belong to it if the run is started again in
    // between.
    jobsPath += {QStringLiteral("attempts"), QString::number(found.runAttempt), QStringLiteral("jobs")};
    const Json jobs = co_await pages(std::move(jobsPath), std::string("jobs"));
    std::vector<DeploymentPhaseObservation> phases = phasesOf(jobs, intent, found, settings);

    std::optional<DeploymentReceipt> receipt;
    // The receipt is looked for once the run has ended. Until then it stays empty, and it also
    // stays empty when an ended run left no matching record.
    if (found.terminal()) {
        DeploymentQuery query{{QStringLiteral("environment"), nameOf(intent.environment())},
                              {QStringLiteral("sha"), intent.sourceSha()},
                              {QStringLiteral("task"), QString::fromLatin1(kDeploymentContract)}};
        QStringList deploymentsPath = intent.connection().apiPath();
        deploymentsPath.append(QStringLiteral("deployments"));
        const Json records = co_await pages(std::move(deploymentsPath), std::nullopt, std::move(query));
        std::optional<Json> taken;
        for (const Json& element : records) {
            const Json record = object(element);
            if (belongsElsewhere(record, intent, found))
                continue;
            // Two records left for the same request and attempt contradict each other, so neither
            // is taken.
            if (taken)
                refuseRecord();
            taken = record;
        }
        if (taken)
            receipt = receiptOf(intent, found, *taken, clock_.now());
    }
    // Read last and for running deployments too, so the observation pairs the run with the release
    // as it stands after the other reads.
    std::optional<DeploymentReleaseObservation> release = co_await releaseReader_(intent);
    co_return DeploymentObservation(intent, found, std::move(phases), std::move(receipt), std::move(release), clock_.now());
}

} // namespace varnel::projects_app
