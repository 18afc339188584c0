/*
 * Runs the deployments of the registered projects: it reads each project's state into snapshots,
 * prepares and starts a deployment, and follows one selected run until its outcome is verified.
 * Public operations pass through `gate`, then reach the remote through one backend per project
 * path. Coroutines share this object's members, so after a suspension they check the lifetime
 * guard first and then the generation, which `stopObserving` raises to make older work end.
 * `prepare` has to come before `start`, which accepts only the preparation held here. Work wrapped
 * in `asWork` stops the observe timer, and a refresh asked for meanwhile returns at once.
 */
#include "projects_app/deployment/deployment_controller.h"

#include "projects_app/deployment/deployment_configuration_store.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/deployment/deployment_history_export.h"

#include <algorithm>

namespace varnel::projects_app {

using namespace std::chrono_literals;
using Kind = DeploymentFailureKind;

namespace {

const QString kUnconnectedPending = QStringLiteral("미해결 배포 기록이 있어요. 원래 연결 설정을 복구하거나 실행 상태를 확인해 주세요.");
const QString kRunNotRecorded = QStringLiteral("실행은 접수됐지만 이 컴퓨터에 실행 번호를 저장하지 못했어요.");

// Decides whether an intent still belongs to a stored connection. Only the repository ignores
// case: "Team/App" matches "team/app", while the refs "main" and "Main" are two connections.
bool sameConnection(const DeploymentConnection& a, const DeploymentConnection& b)
{
    return a.repository().compare(b.repository(), Qt::CaseInsensitive) == 0 && a.workflowFile() == b.workflowFile()
        && a.workflowRef() == b.workflowRef();
}

// A verified outcome ends the following of a run: `schedule` stops arming the timer and
// `observeSelected` acknowledges the journal entry. Any other outcome, or no observation yet,
// keeps the timer going.
bool verified(const std::optional<DeploymentObservation>& observation)
{
    if (!observation)
        return false;
    const DeploymentOutcome outcome = observation->outcome();
    return outcome == DeploymentOutcome::succeeded || outcome == DeploymentOutcome::rolledBack;
}

// The result points into the caller's vector, so it is valid only while that vector lives
// unchanged. It is null when no entry has an equal intent.
const PendingDeployment* findPending(const std::vector<PendingDeployment>& pending, const DeploymentIntent& intent)
{
    const auto found = std::find_if(pending.begin(), pending.end(), [&](const PendingDeployment& p) { return p.intent == intent; });
    return found == pending.end() ? nullptr : &*found;
}

std::optional<DeploymentConfiguration> configurationOf(const std::optional<ProjectDeploymentSnapshot>& snapshot)
{
    return snapshot ? snapshot->configuration : std::nullopt;
}

// Without a snapshot or a catalog the label is the first seven characters of the sha.
QString labelOf(const std::optional<ProjectDeploymentSnapshot>& snapshot, const QString& sha)
{
    return snapshot && snapshot->catalog ? snapshot->catalog->labelFor(sha) : sha.left(7);
}

[[noreturn]] void refuse(Kind kind)
{
    throw DeploymentFailure(kind);
}

} // namespace

// A null clock or timer source falls back to the shared instance. Pointers given in the options
// are not owned here.
DeploymentController::DeploymentController(std::function<QString()> actorName, RemoteProjectAccess access, DeploymentControllerOptions options)
    : actorName_(std::move(actorName)),
      access_(std::move(access)),
      clock_(options.clock ? *options.clock : SystemClock::instance()),
      timers_(options.timers ? *options.timers : RealTimerSource::instance()),
      observeInterval_(options.observeInterval),
      backendOptions_(std::move(options.backends))
{
}

DeploymentController::~DeploymentController()
{
    // The lifetime ends before the backends close, so a coroutine that wakes because of the
    // closing already finds its guard dead and does not touch this object.
    lifetime_.end();
    for (auto& [path, backend] : backends_)
        backend->close();
}

// Returns a copy, which a coroutine can keep across a suspension while a refresh replaces or
// removes the stored snapshot.
std::optional<ProjectDeploymentSnapshot> DeploymentController::forProject(const QString& path) const
{
    for (const ProjectDeploymentSnapshot& snapshot : snapshots_) {
        if (snapshot.project.path == path)
            return snapshot;
    }
    return std::nullopt;
}

// The pointer leads into `snapshots_` and is invalidated when the list changes, so it must not be
// held across a `co_await`.
ProjectDeploymentSnapshot* DeploymentController::snapshotOf(const QString& path)
{
    for (ProjectDeploymentSnapshot& snapshot : snapshots_) {
        if (snapshot.project.path == path)
            return &snapshot;
    }
    return nullptr;
}

// An unset `remoteAllowed` callback counts as a refusal, and so does a disposed controller.
bool DeploymentController::remoteAllowed() const
{
    return !disposed_ && access_.remoteAllowed && access_.remoteAllowed();
}

bool DeploymentController::allowed(const QString& path) const
{
    if (!remoteAllowed())
        return false;
    const QList<ProjectEntry> projects = access_.projects();
    return std::any_of(projects.begin(), projects.end(), [&](const ProjectEntry& entry) { return entry.path == path && !entry.missing; });
}

// The check that comes before remote work. Permission is tested on both sides of the trust check,
// because the project can be removed or remote use withdrawn while it is suspended. A missing
// permission fails as `denied`; a generation that moved on fails as `closed`.
QCoro::Task<void> DeploymentController::gate(QString path)
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = generation_;
    if (!allowed(path))
        refuse(Kind::denied);
    co_await access_.checkTrust(path);
    guard.check();
    if (generation != generation_)
        refuse(Kind::closed);
    if (!allowed(path))
        refuse(Kind::denied);
}

// For coroutines resuming after a wait: `stopObserving` may have run meanwhile, and going on would
// create a backend after the others were closed.
void DeploymentController::checkGeneration(quint64 generation) const
{
    if (generation != generation_)
        refuse(Kind::closed);
}

// The access check that a backend calls for itself. `self` may already be gone, so the guard is
// tested before the first use of the pointer. `built` is the generation in which the backend was
// made, so a backend that outlives `stopObserving` is refused from then on, even if the project is
// still allowed.
QCoro::Task<void> DeploymentController::backendAccess(DeploymentController* self, LifetimeGuard guard, quint64 built, QString path)
{
    if (!guard.alive() || built != self->generation_)
        refuse(Kind::closed);
    co_await self->gate(path);
    guard.check();
    if (built != self->generation_)
        refuse(Kind::closed);
}

// Keeps at most one backend per path. An equal fingerprint returns the stored one; a changed
// configuration closes the old backend before the new one takes its place. Callers pass the gate
// first, as nothing is checked here.
std::shared_ptr<DeploymentProjectBackend> DeploymentController::backendFor(const QString& path, const DeploymentConfiguration& configuration)
{
    const auto stored = backends_.find(path);
    if (stored != backends_.end()) {
        if (stored->second->configuration().fingerprint() == configuration.fingerprint())
            return stored->second;
        stored->second->close();
        backends_.erase(stored);
    }
    // The lambda is not a coroutine itself: it copies its captures into the parameters of
    // `backendAccess`, so a running check does not depend on the lambda staying alive.
    DeploymentAccessCheck access = [this, guard = lifetime_.guard(), built = generation_, path] {
        return backendAccess(this, guard, built, path);
    };
    DeploymentBackendOptions options = backendOptions_;
    // Backends follow the controller's clock unless their own options name one, so the ages
    // compared in `fresh` come from the same time source.
    if (!options.clock)
        options.clock = &clock_;
    auto backend = DeploymentProjectBackend::live(configuration, access_.launcher, std::move(access), path, std::move(options));
    backends_[path] = backend;
    return backend;
}

// A release counts only if it is healthy, not dated in the future, and no older than the limit; an
// age of exactly `kReleaseFreshness` still passes.
bool DeploymentController::fresh(const std::optional<DeploymentReleaseObservation>& release, Timestamp now) const
{
    return release && release->healthy && release->observedAt <= now && now - release->observedAt <= kReleaseFreshness;
}

// A run started under an earlier connection must be followed there, not in the repository
// connected now. When the two differ, or nothing is loaded, a configuration is built from the
// intent's connection alone.
DeploymentConfiguration DeploymentController::configurationFor(const std::optional<DeploymentConfiguration>& loaded, const DeploymentIntent& intent)
{
    if (loaded && sameConnection(loaded->connection(), intent.connection()))
        return *loaded;
    return DeploymentConfiguration::connectionOnly(intent.connection());
}

void DeploymentController::refuseWhileBusy() const
{
    if (busy())
        refuse(Kind::invalid);
}

// While `working_` is set, `refresh` returns at once and `schedule` arms nothing, so no timed pass
// changes the state under the work. The returned generation is what `endWork` compares later.
quint64 DeploymentController::beginWork()
{
    working_ = true;
    cancelTimer();
    emit changed();
    return generation_;
}

void DeploymentController::endWork(quint64 generation)
{
    working_ = false;
    emit changed();
    // After `stopObserving` the generation differs and the timer stays off.
    if (generation == generation_)
        schedule();
}

// Runs `work` between `beginWork` and `endWork` and passes its failure on. `work` is taken by
// value, so the closure lives in this frame while its coroutine is suspended. The callers' lambdas
// capture their locals by reference, which holds because each caller awaits this task before its
// own frame ends.
QCoro::Task<void> DeploymentController::asWork(std::function<QCoro::Task<void>(quint64 generation)> work)
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = beginWork();
    std::exception_ptr failure;
    try {
        co_await work(generation);
    } catch (const ObjectDestroyedError&) {
        // The controller no longer exists here, so `endWork` must not run on it.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    endWork(generation);
    if (failure)
        std::rethrow_exception(failure);
}

// Selects first and observes second, so the selection is in place before the remote answers.
// `observeSelected` turns an ordinary failure into the selection's message, so it does not reach
// the caller.
QCoro::Task<void> DeploymentController::observeChosen(SelectedDeployment selection, std::shared_ptr<DeploymentProjectBackend> backend,
                                                      quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    select(std::move(selection));
    co_await observeSelected(std::move(backend));
    guard.check();
    emit changed();
    if (generation == generation_)
        schedule();
}

void DeploymentController::select(SelectedDeployment selection)
{
    selected_ = std::move(selection);
    // An observation still in flight compares this number with the one it started from and drops
    // its result when they differ.
    ++selectedSerial_;
}

// Refreshing ---------------------------------------------------------------------------------------

QCoro::Task<void> DeploymentController::refresh()
{
    if (working_ || disposed_)
        co_return;
    // Callers that arrive during a pass await the same one instead of starting another. The local
    // pointer keeps the operation alive when `refreshPass` clears `pass_` at its end.
    std::shared_ptr<SharedOperation<void>> pass = pass_;
    if (!pass) {
        pass = std::make_shared<SharedOperation<void>>(refreshPass());
        // A pass can finish without suspending, and then it has already cleared `pass_`. Storing
        // it here would make every later refresh wait on a finished pass and read nothing.
        if (!pass->isCompleted())
            pass_ = pass;
    }
    co_await pass->future();
}

QCoro::Task<void> DeploymentController::refreshPass()
{
    if (disposed_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = generation_;
    refreshing_ = true;
    message_.reset();
    emit changed();

    QList<ProjectEntry> projects;
    for (const ProjectEntry& entry : access_.projects()) {
        if (!entry.missing)
            projects.append(entry);
    }
    // Projects marked missing were left out of the list, so their backends are closed below just
    // like those of removed projects.
    const auto registered = [&](const QString& path) {
        return std::any_of(projects.begin(), projects.end(), [&](const ProjectEntry& entry) { return entry.path == path; });
    };
    for (auto it = backends_.begin(); it != backends_.end();) {
        if (registered(it->first)) {
            ++it;
            continue;
        }
        it->second->close();
        // This has to run before the erase, since the lambda reads the path through the iterator.
        snapshots_.removeIf([&](const ProjectDeploymentSnapshot& snapshot) { return snapshot.project.path == it->first; });
        it = backends_.erase(it);
    }

    bool ended = false;
    for (const ProjectEntry& project : projects) {
        co_await refreshProject(project, generation, ended);
        // With the controller gone, even clearing `pass_` would touch freed memory, so this return
        // comes before the `ended` test.
        if (!guard.alive())
            co_return;
        if (ended)
            break;
    }
    // Cleared before the signal, so a listener that calls `refresh` starts a new pass instead of
    // joining this finished one.
    pass_.reset();
    refreshing_ = false;
    emit changed();
    if (generation == generation_)
        schedule();
}

// Rebuilds one project's snapshot. A failed step leaves a warning and the later steps still run
// where they can. `ended` tells the pass to stop because the controller was destroyed, disposed or
// moved to another generation.
QCoro::Task<void> DeploymentController::refreshProject(ProjectEntry project, quint64 generation, bool& ended)
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString path = project.path;
    // The guard is tested first, as the other two conditions read members.
    const auto stopped = [&] { return !guard.alive() || disposed_ || generation != generation_; };
    const std::optional<ProjectDeploymentSnapshot> previous = forProject(path);
    // GCC 12 destroys the temporaries of a conditional expression inside a coroutine twice: plain
    // statements instead, here and in every coroutine below.
    QList<PendingDeployment> pending;
    std::optional<DeploymentCatalogSnapshot> catalog;
    // The last known requests and catalog are the starting values, so a failed read shows the
    // older ones with a warning. Releases are not carried over: an environment that cannot be read
    // now has none.
    if (previous) {
        pending = previous->pending;
        catalog = previous->catalog;
    }
    std::map<DeploymentEnvironment, DeploymentReleaseObservation> releases;
    std::optional<QString> warning;
    // There is room for one message, so a later failure replaces an earlier one.
    const auto warn = [&](const std::exception_ptr& failure) { warning = deploymentFailureMessage(failure); };

    // The closure is a named local because its coroutine reaches the captures through it after
    // each suspension; a temporary would be gone by then.
    const auto readPending = [&]() -> QCoro::Task<void> {
        try {
            const std::vector<PendingDeployment> read = co_await ProjectDeploymentJournal(path, clock_).pending();
            pending = QList<PendingDeployment>(read.begin(), read.end());
        } catch (...) {
            warn(std::current_exception());
        }
    };
    co_await readPending();
    std::optional<DeploymentConfiguration> configuration;
    try {
        configuration = co_await DeploymentConfigurationStore(path).load();
    } catch (...) {
        warn(std::current_exception());
    }
    if (stopped()) {
        ended = true;
        co_return;
    }
    // Takes the place of any earlier warning: without a configuration these requests block a new
    // deployment until they are resolved.
    if (!configuration && !pending.isEmpty())
        warning = kUnconnectedPending;

    // The selection is observed even when no configuration was loaded, because `configurationFor`
    // can fall back to the intent's own connection.
    if (selected_ && selected_->path == path) {
        try {
            co_await gate(path);
            guard.check();
            const std::shared_ptr<DeploymentProjectBackend> backend = backendFor(path, configurationFor(configuration, selected_->intent));
            co_await observeSelected(backend);
            guard.check();
        } catch (...) {
            warn(std::current_exception());
        }
        if (!guard.alive())
            co_return;
        // Observing may have attached a run to a request or acknowledged it, so the list read
        // earlier can be out of date.
        co_await readPending();
    }
    if (configuration) {
        try {
            co_await gate(path);
            guard.check();
            const std::shared_ptr<DeploymentProjectBackend> backend = backendFor(path, *configuration);
            // The catalog has its own handler so that its failure still lets the releases be read.
            try {
                catalog = co_await backend->catalog().load(configuration->connection());
            } catch (...) {
                warn(std::current_exception());
            }
            guard.check();
            // Only environments with an application address are asked for a release.
            for (const auto& [environment, address] : configuration->applicationUrls()) {
                std::optional<DeploymentReleaseObservation> release = co_await backend->release(environment);
                guard.check();
                if (release)
                    releases.emplace(environment, std::move(*release));
            }
        } catch (...) {
            warn(std::current_exception());
        }
    }
    if (stopped()) {
        ended = true;
        co_return;
    }
    // A carried-over catalog belongs to a connection that is not known now, either because none is
    // stored or because loading it failed.
    if (!configuration)
        catalog.reset();
    ProjectDeploymentSnapshot snapshot{
        .project = project,
        .configuration = configuration,
        .catalog = catalog,
        .releases = std::move(releases),
        .pending = pending,
        .message = warning,
    };
    // Looked up only after the last suspension. An existing entry is replaced in place, so the
    // projects keep their order.
    if (ProjectDeploymentSnapshot* stored = snapshotOf(path))
        *stored = std::move(snapshot);
    else
        snapshots_.append(std::move(snapshot));
}

// The observe timer ---------------------------------------------------------------------------------

void DeploymentController::cancelTimer()
{
    // The sleep itself is not interrupted. If a timer was armed with token 5, this makes the token
    // 6, and the timer returns without effect when it wakes.
    ++timerToken_;
    timerArmed_ = false;
}

// Cancelling first leaves at most one live timer. One is armed only while a selected run is
// unverified, remote use is allowed and no work is running.
void DeploymentController::schedule()
{
    cancelTimer();
    if (!remoteAllowed() || working_ || !selected_ || verified(selected_->observation))
        return;
    timerArmed_ = true;
    detach(observeAfter(timerToken_), QStringLiteral("the deployment observe timer"));
}

QCoro::Task<void> DeploymentController::observeAfter(quint64 token)
{
    const LifetimeGuard guard = lifetime_.guard();
    co_await timers_.sleep(observeInterval_);
    if (!guard.alive() || token != timerToken_)
        co_return;
    timerArmed_ = false;
    // The pass calls `schedule` at its end, which arms the next timer, so observation repeats
    // until the outcome is verified or the selection is cleared.
    co_await refresh();
}

// Observing the selection -----------------------------------------------------------------------------

QCoro::Task<void> DeploymentController::observeSelected(std::shared_ptr<DeploymentProjectBackend> backend)
{
    if (!selected_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // A copy, because `selected_` can be replaced or cleared during each wait below.
    const SelectedDeployment remembered = *selected_;
    const quint64 serial = selectedSerial_;
    const quint64 generation = generation_;
    const DeploymentIntent& intent = remembered.intent;
    std::optional<qint64> runId = remembered.runId;
    std::exception_ptr failure;
    try {
        // A selection without a run number comes from a start whose result is uncertain or from a
        // request that never recorded one, so the run is searched for first. If none is found, the
        // selection stays as it is.
        if (!runId)
            runId = co_await backend->service().recover(intent);
        guard.check();
        if (!runId)
            co_return;
        std::optional<QString> warning;
        // A journal that cannot be read or written must not hide the run, so its failure becomes a
        // message and the observation goes on.
        try {
            const std::vector<PendingDeployment> pending = co_await backend->journal().pending();
            const PendingDeployment* request = findPending(pending, intent);
            if (request && !request->runId)
                co_await backend->journal().attachRun(intent, *runId);
        } catch (...) {
            warning = deploymentFailureMessage(std::current_exception());
        }
        guard.check();
        DeploymentObservation observation = co_await backend->service().observe(intent, *runId);
        guard.check();
        // The user may have opened another run or gone back to the overview during the wait, and
        // this result must not overwrite that.
        if (disposed_ || generation != generation_ || serial != selectedSerial_)
            co_return;
        SelectedDeployment observed = remembered;
        observed.runId = runId;
        observed.observation = observation;
        observed.message = warning;
        select(std::move(observed));
        if (verified(observation)) {
            const std::vector<PendingDeployment> pending = co_await backend->journal().pending();
            // A run opened from the history may have no journal entry, so only a request still
            // pending is acknowledged.
            if (findPending(pending, intent))
                co_await backend->journal().acknowledge(observation);
        }
    } catch (const ObjectDestroyedError&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // The request id is compared here instead of the serial, because the `select` above raises the
    // serial itself and a failed acknowledgement after it must still be reported.
    if (!failure || !guard.alive() || disposed_ || generation != generation_ || !selected_
        || selected_->intent.requestId() != intent.requestId())
        co_return;
    std::optional<qint64> carried;
    try {
        std::rethrow_exception(failure);
    } catch (const DeploymentFailure& deployment) {
        carried = deployment.runId();
    } catch (...) {
    }
    SelectedDeployment kept = remembered;
    kept.runId = runId;
    // The run number comes from this observation first, then from the failure, then from the
    // current selection, so a number once known is not lost to an error.
    if (!kept.runId)
        kept.runId = carried;
    if (!kept.runId)
        kept.runId = selected_->runId;
    // An observation stored just before a failed acknowledgement is newer than the one in
    // `remembered`, and an older one is still worth showing beside the error.
    if (selected_->observation)
        kept.observation = selected_->observation;
    kept.message = deploymentFailureMessage(failure);
    select(std::move(kept));
}

// Preparing and starting ------------------------------------------------------------------------------

QCoro::Task<PreparedDeployment> DeploymentController::prepare(DeploymentEnvironment environment, QString note, QString path,
                                                              DeploymentVersion version, PrepareOptions options)
{
    refuseWhileBusy();
    std::optional<PreparedDeployment> result;
    std::function<QCoro::Task<void>(quint64)> work = [&](quint64 generation) -> QCoro::Task<void> {
        const LifetimeGuard guard = lifetime_.guard();
        co_await gate(path);
        guard.check();
        // Past the gate, the earlier preparation is void, so a failure below leaves nothing that
        // could be started.
        prepared_.reset();
        const QList<ProjectEntry> projects = access_.projects();
        const auto entry = std::find_if(projects.begin(), projects.end(), [&](const ProjectEntry& e) { return e.path == path; });
        const std::optional<DeploymentConfiguration> configuration = co_await DeploymentConfigurationStore(path).load();
        guard.check();
        if (entry == projects.end() || !configuration || !configuration->applicationUrls().contains(environment))
            refuse(Kind::invalid);
        checkGeneration(generation);
        const std::shared_ptr<DeploymentProjectBackend> backend = backendFor(path, *configuration);
        const std::vector<PendingDeployment> unresolved = co_await backend->journal().pending();
        // A project with an unresolved request gets no second deployment; the request has to be
        // resumed or closed first.
        if (!unresolved.empty())
            refuse(Kind::journal);
        guard.check();
        const DeploymentConnection& connection = configuration->connection();
        const QString sourceSha = co_await backend->service().resolveRevision(connection, version.sha);
        const QString workflowSha = co_await backend->service().resolveRevision(connection, connection.workflowRef());
        const std::optional<DeploymentReleaseObservation> release = co_await backend->release(environment);
        guard.check();
        const Timestamp now = clock_.now();
        // With no release known, only a deployment marked as the first may go on. With one known,
        // it must be fresh, even if the deployment is marked as the first.
        if ((!release && !options.firstDeployment) || (release && !fresh(release, now)))
            refuse(Kind::releaseUnknown);
        // Without an active release there is nothing to roll back to automatically.
        if (!release && options.automaticRollback)
            refuse(Kind::invalid);
        // The version must already be the exact commit: a value that resolves to a different sha
        // is refused.
        if (sourceSha != version.sha)
            refuse(Kind::invalid);
        if (options.operation == DeploymentOperation::rollback) {
            const QString digest = options.sourceArtifactDigest.value_or(QString());
            co_await verifyRollback(backend, *configuration, sourceSha, digest);
        }
        std::optional<QString> activeSha;
        std::optional<QString> activeDigest;
        if (release) {
            activeSha = release->sourceSha;
            activeDigest = release->artifactDigest;
        }
        const QStringList changes = co_await backend->catalog().changes(connection, activeSha, sourceSha);
        // The remote reads above can take long, so permission and generation are tested again
        // before the preparation is stored.
        co_await gate(path);
        guard.check();
        checkGeneration(generation);
        // This moment is both the intent's creation time and `preparedAt`, from which `start` and
        // `closePending` measure the same limit.
        const Timestamp createdAt = clock_.now();
        DeploymentIntent intent(DeploymentIntentFields{
            .requestId = newDeploymentRequestId(),
            .connection = connection,
            .environment = environment,
            .sourceSha = sourceSha,
            .workflowSha = workflowSha,
            .createdAt = createdAt,
            .operation = options.operation,
            .sourceArtifactDigest = options.sourceArtifactDigest,
            .expectedActiveSha = activeSha,
            .expectedActiveDigest = activeDigest,
            .note = note,
            .automaticRollback = options.automaticRollback,
            .firstDeployment = options.firstDeployment,
        });
        result = PreparedDeployment{*entry, *configuration, version, std::move(intent), release, changes, createdAt};
        prepared_ = result;
        emit changed();
    };
    co_await asWork(std::move(work));
    co_return *result;
}

// A rollback may only return to a build proven to work. The history must hold a successful record
// with this sha and digest, and that run is then observed again instead of trusting the record
// alone.
QCoro::Task<void> DeploymentController::verifyRollback(std::shared_ptr<DeploymentProjectBackend> backend, DeploymentConfiguration configuration,
                                                       QString sourceSha, QString sourceArtifactDigest)
{
    const DeploymentConnection& connection = configuration.connection();
    const DeploymentCatalogSnapshot catalog = co_await backend->catalog().load(connection);
    const QList<DeploymentHistoryRecord>& history = catalog.history();
    const auto record = std::find_if(history.begin(), history.end(), [&](const DeploymentHistoryRecord& r) {
        return r.sha() == sourceSha && r.artifactDigest() == sourceArtifactDigest && r.state() == u"success";
    });
    if (record == history.end())
        refuse(Kind::invalid);
    const Timestamp requestedAt = co_await backend->catalog().requestedAt(connection, record->workflowRunId());
    const DeploymentIntent earlier = record->intent(connection, requestedAt);
    const DeploymentObservation observation = co_await backend->service().observe(earlier, record->workflowRunId());
    const DeploymentPhaseObservation* health = observation.phase(DeploymentPhase::health);
    const std::optional<DeploymentReceipt>& receipt = observation.receipt();
    // The attempt must match too: if the record is of attempt 1 and the run was repeated as
    // attempt 2, the evidence belongs to another execution. The receipt and the health phase must
    // both confirm the result.
    if (observation.run().runAttempt != record->runAttempt() || observation.run().conclusion != u"success" || !receipt
        || !receipt->healthPassed || receipt->artifactDigest != sourceArtifactDigest || !health || !health->succeeded())
        refuse(Kind::invalid);
}

QCoro::Task<void> DeploymentController::start(PreparedDeployment prepared)
{
    const Timestamp now = clock_.now();
    // Only the latest preparation can start, and only within the limit; an age of exactly
    // `kPreparationLimit` is still accepted. A `preparedAt` later than the clock is refused as
    // well.
    if (!prepared_ || prepared_->intent != prepared.intent || prepared_->preparedAt != prepared.preparedAt || busy()
        || prepared.preparedAt > now || now - prepared.preparedAt > kPreparationLimit)
        refuse(Kind::invalid);
    // A preparation serves one attempt. A second call finds none and is refused, even if this
    // attempt fails.
    prepared_.reset();
    message_.reset();
    std::function<QCoro::Task<void>(quint64)> work = [&](quint64 generation) -> QCoro::Task<void> {
        try {
            co_await dispatchPrepared(prepared, generation);
        } catch (const ObjectDestroyedError&) {
            throw;
        } catch (...) {
            keepStartFailure(std::current_exception(), prepared, generation);
            throw;
        }
    };
    co_await asWork(std::move(work));
}

// Compares the present state with the prepared one before sending, since the configuration or the
// active release may have changed while the user was deciding.
QCoro::Task<void> DeploymentController::dispatchPrepared(const PreparedDeployment& prepared, quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString path = prepared.project.path;
    const DeploymentIntent& intent = prepared.intent;
    co_await gate(path);
    guard.check();
    const std::optional<DeploymentConfiguration> current = co_await DeploymentConfigurationStore(path).load();
    guard.check();
    if (!current || current->fingerprint() != prepared.configuration.fingerprint())
        refuse(Kind::invalid);
    checkGeneration(generation);
    const std::shared_ptr<DeploymentProjectBackend> backend = backendFor(path, prepared.configuration);
    const std::optional<DeploymentReleaseObservation> release = co_await backend->release(intent.environment());
    guard.check();
    // A release that appeared or disappeared since the preparation makes the intent's expected
    // state wrong.
    if (release.has_value() != prepared.release.has_value())
        refuse(Kind::invalid);
    if (release
        && (!fresh(release, clock_.now()) || release->sourceSha != prepared.release->sourceSha
            || release->artifactDigest != prepared.release->artifactDigest))
        refuse(Kind::invalid);
    // The last check before the request goes out; past this point a refusal could no longer
    // prevent the run.
    co_await gate(path);
    guard.check();
    checkGeneration(generation);
    const DeploymentDispatch dispatch = co_await backend->service().dispatch(intent);
    guard.check();
    // The run was accepted, so a changed generation is not reported as a failure; the result is
    // just not shown.
    if (!disposed_ && generation == generation_) {
        std::optional<QString> warning;
        if (!dispatch.recorded)
            warning = kRunNotRecorded;
        select(SelectedDeployment{path, intent, prepared.version, actorName_(), dispatch.workflowRunId, std::nullopt, warning});
        prepared_.reset();
        // Called directly because `working_` is still set, and `refresh` would return without
        // observing.
        co_await observeSelected(backend);
    }
}

// Keeps the message of a failed start, while `start` passes the same failure on to its caller. An
// uncertain failure also selects the intent without a run number, and `endWork` then arms the
// observe timer for it.
void DeploymentController::keepStartFailure(const std::exception_ptr& failure, const PreparedDeployment& prepared, quint64 generation)
{
    if (disposed_ || generation != generation_)
        return;
    message_ = deploymentFailureMessage(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const DeploymentFailure& deployment) {
        // The run may exist: observation searches for it by its title.
        if (deployment.kind() == Kind::uncertain)
            select(SelectedDeployment{prepared.project.path, prepared.intent, prepared.version, actorName_(), std::nullopt, std::nullopt, message_});
    } catch (...) {
    }
}

// Connecting, opening and resuming ---------------------------------------------------------------------

QCoro::Task<void> DeploymentController::connect(QString path, DeploymentConfiguration configuration)
{
    if (busy() || configuration.applicationUrls().empty())
        refuse(Kind::invalid);
    std::function<QCoro::Task<void>(quint64)> work = [&](quint64 generation) -> QCoro::Task<void> {
        const LifetimeGuard guard = lifetime_.guard();
        // `gate` only checks trust, so it has to be established before the first gate.
        co_await access_.ensureTrust(path);
        guard.check();
        co_await gate(path);
        guard.check();
        const std::vector<PendingDeployment> pending = co_await ProjectDeploymentJournal(path, clock_).pending();
        guard.check();
        // A pending request under another connection would lose the configuration it needs, so the
        // change is refused. Requests under the same connection do not block, which lets a lost
        // configuration be restored.
        for (const PendingDeployment& request : pending) {
            if (!sameConnection(request.intent.connection(), configuration.connection()))
                refuse(Kind::journal);
        }
        const DeploymentConfigurationStore store(path);
        const std::optional<QString> revision = store.revision();
        co_await gate(path);
        guard.check();
        checkGeneration(generation);
        co_await store.repair(configuration, revision);
        guard.check();
        // The stored backend was built from the old configuration. The next `backendFor` builds
        // one from the new.
        if (const auto stored = backends_.find(path); stored != backends_.end()) {
            stored->second->close();
            backends_.erase(stored);
        }
        prepared_.reset();
    };
    co_await asWork(std::move(work));
    // Has to follow `asWork`: inside the work, `refresh` would return at once.
    co_await refresh();
}

// Needs the configuration and catalog that an earlier refresh stored. This does not count as work,
// so `working_` stays unset and the generation is checked by hand.
QCoro::Task<void> DeploymentController::openHistory(QString path, DeploymentHistoryRecord record)
{
    refuseWhileBusy();
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = generation_;
    co_await gate(path);
    guard.check();
    const std::optional<ProjectDeploymentSnapshot> snapshot = forProject(path);
    if (!snapshot || !snapshot->configuration || !snapshot->catalog)
        refuse(Kind::invalid);
    const DeploymentConnection connection = snapshot->configuration->connection();
    const std::shared_ptr<DeploymentProjectBackend> backend = backendFor(path, *snapshot->configuration);
    const Timestamp requestedAt = co_await backend->catalog().requestedAt(connection, record.workflowRunId());
    guard.check();
    checkGeneration(generation);
    const DeploymentVersion version{snapshot->catalog->labelFor(record.sha()), record.sha()};
    // The actor stays empty, as it is filled in only for deployments started here.
    SelectedDeployment selection{path, record.intent(connection, requestedAt), version, std::nullopt, record.workflowRunId(), std::nullopt, std::nullopt};
    co_await observeChosen(std::move(selection), backend, generation);
}

QCoro::Task<void> DeploymentController::resume(QString path, PendingDeployment pending)
{
    refuseWhileBusy();
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = generation_;
    co_await gate(path);
    guard.check();
    const std::vector<PendingDeployment> current = co_await ProjectDeploymentJournal(path, clock_).pending();
    guard.check();
    // The caller's copy may be old, so the journal decides. If the copy has no run number and the
    // journal now holds one, the request is refused and the page must read it again.
    const PendingDeployment* request = findPending(current, pending.intent);
    if (!request || request->runId != pending.runId)
        refuse(Kind::journal);
    checkGeneration(generation);
    const std::optional<ProjectDeploymentSnapshot> snapshot = forProject(path);
    const DeploymentConfiguration configuration = configurationFor(configurationOf(snapshot), pending.intent);
    const QString sha = pending.intent.sourceSha();
    const QString label = labelOf(snapshot, sha);
    const DeploymentVersion version{label, sha};
    SelectedDeployment selection{path, pending.intent, version, std::nullopt, pending.runId, std::nullopt, std::nullopt};
    const std::shared_ptr<DeploymentProjectBackend> backend = backendFor(path, configuration);
    co_await observeChosen(std::move(selection), backend, generation);
}

QCoro::Task<void> DeploymentController::closePending(QString path, PendingDeployment pending)
{
    refuseWhileBusy();
    std::function<QCoro::Task<void>(quint64)> work = [&](quint64 generation) -> QCoro::Task<void> {
        const LifetimeGuard guard = lifetime_.guard();
        co_await gate(path);
        guard.check();
        const std::vector<PendingDeployment> current = co_await ProjectDeploymentJournal(path, clock_).pending();
        guard.check();
        const PendingDeployment* request = findPending(current, pending.intent);
        // Only a request without a run and past the limit can be closed. At exactly the limit this
        // still refuses while `start` still accepts, so a request cannot be closed while its
        // preparation could be started.
        if (!request || request->runId || clock_.now() - pending.intent.createdAt() <= kPreparationLimit)
            refuse(Kind::invalid);
        checkGeneration(generation);
        const std::optional<ProjectDeploymentSnapshot> snapshot = forProject(path);
        const std::shared_ptr<DeploymentProjectBackend> backend =
            backendFor(path, configurationFor(configurationOf(snapshot), pending.intent));
        // Recovery attaches a run it finds; the request then stays for the page to show as a run to check.
        const std::optional<qint64> found = co_await backend->service().recover(pending.intent);
        guard.check();
        checkGeneration(generation);
        if (!found)
            co_await backend->journal().reject(pending.intent);
        guard.check();
    };
    co_await asWork(std::move(work));
    co_await refresh();
}

QCoro::Task<void> DeploymentController::cancelSelected()
{
    if (!selected_ || !selected_->runId || busy())
        co_return;
    // A copy, so that the run the user chose is the one cancelled even if the selection changes
    // during the waits.
    const SelectedDeployment selection = *selected_;
    std::function<QCoro::Task<void>(quint64)> work = [&](quint64 generation) -> QCoro::Task<void> {
        const LifetimeGuard guard = lifetime_.guard();
        co_await gate(selection.path);
        guard.check();
        const std::optional<DeploymentConfiguration> loaded = co_await DeploymentConfigurationStore(selection.path).load();
        guard.check();
        checkGeneration(generation);
        const std::shared_ptr<DeploymentProjectBackend> backend = backendFor(selection.path, configurationFor(loaded, selection.intent));
        co_await backend->service().cancel(selection.intent, *selection.runId);
    };
    co_await asWork(std::move(work));
    co_await refresh();
}

void DeploymentController::showOverview()
{
    selected_.reset();
    // Clearing the selection is not enough: the new serial makes an observation in flight drop its
    // result.
    ++selectedSerial_;
    emit changed();
    detach(refresh(), QStringLiteral("the deployment overview's refresh"));
}

// Uses the snapshots of the last refresh and reads nothing from the remote.
QByteArray DeploymentController::exportHistory() const
{
    return deploymentHistoryExport(snapshots_);
}

QCoro::Task<void> DeploymentController::stopObserving()
{
    // Raised first, so work that wakes while the backends close already sees itself as outdated.
    ++generation_;
    prepared_.reset();
    cancelTimer();
    std::map<QString, std::shared_ptr<DeploymentProjectBackend>> closing;
    // The map is emptied before any backend closes, so the loop runs over a local copy that
    // nothing else can change.
    closing.swap(backends_);
    for (auto& [path, backend] : closing)
        backend->close();
    co_return;
}

void DeploymentController::dispose()
{
    // Set before the rest, so remote access is refused from here on. The object itself lives until
    // its destructor runs.
    disposed_ = true;
    detach(stopObserving(), QStringLiteral("the deployment controller's disposal"));
    // Drops every connection to this object's signals, so work that still finishes later notifies
    // no listener.
    disconnect(this, nullptr, nullptr, nullptr);
}

} // namespace varnel::projects_app
