// The customer controller's build operations (edit, customise, a build resumed after sign-in, stop)
// and the app operations (start from the base app, delete, restore a revision). Each runs through
// `run`; the build generation drops a build's late result once it was stopped or overtaken.

#include "customer_app/controller/customer_controller.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_server_service.h"

#include <algorithm>

namespace varnel::customer_app {

namespace {

// The kinds that work on an app that already exists. A resumed job of another kind leaves
// `buildProjectId_` null, so `isEditing` is false for each app while it runs.
bool isEditKind(const QString& kind) { return kind == u"edit" || kind == u"customize" || kind == u"credit-edit"; }

// Compares ids only, so an app that was renamed meanwhile still counts as listed.
bool listsProject(const CustomerSnapshot& snapshot, const QString& id)
{
    return std::any_of(snapshot.projects.cbegin(), snapshot.projects.cend(), [&](const CustomerProject& p) { return p.id == id; });
}

} // namespace

// `generation` is the value the build got when it began. A later build or a stop raises
// `buildGeneration_`, so a build begun as 4 finds 5 after a stop, and its snapshot is dropped
// without touching the state.
bool CustomerController::takeBuildSnapshot(const CustomerSnapshot& fresh, quint64 generation)
{
    if (disposed_ || buildGeneration_ != generation)
        return false;
    snapshot_ = fresh;
    return true;
}

// Shared end of new and resumed builds. The caller raises `buildGeneration_` and sets the build
// fields first; this clears them whether the step succeeded or failed.
QCoro::Task<bool> CustomerController::runBuild(std::function<QCoro::Task<void>()> step, quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    bool succeeded = false;
    succeeded = co_await run(step);
    // `guard` is asked first because the controller may be gone after the wait, and reading a
    // member would then be invalid. With another generation, the build fields belong to a newer
    // build or were already settled by `stop`, so they are left alone.
    if (guard.alive() && buildGeneration_ == generation && !disposed_) {
        building_ = false;
        buildProjectId_.reset();
        buildKind_.reset();
        notify();
    }
    co_return succeeded;
}

QCoro::Task<bool> CustomerController::edit(QString instruction, std::optional<QString> conversationId,
                                           std::optional<QString> creditOfferId, std::optional<qint64> maxCredits)
{
    const std::optional<CustomerProject> current = project();
    const QString trimmed = instruction.trimmed();
    if (!canEdit() || !current || trimmed.isEmpty() || busy_)
        co_return false;
    // Set before the call and cleared only once the result is taken, so the wording survives a
    // failed or stopped edit.
    pendingInstruction_ = trimmed;
    buildConversationId_ = conversationId;
    buildProjectId_ = current->id;
    buildKind_ = creditOfferId ? QStringLiteral("credit-edit") : QStringLiteral("edit");
    // Editing the app that was just customised ends its mark as customised; a mark on another app
    // stays.
    if (customizedProjectId_ == current->id)
        customizedProjectId_.reset();
    const quint64 generation = ++buildGeneration_;
    building_ = true;
    // Captures copies, and `editStep` takes its parameters by value, so the running step depends
    // neither on this closure nor on a selection that changes during the wait.
    const std::function<QCoro::Task<void>()> step = [=, this] {
        return editStep(current->id, trimmed, conversationId, creditOfferId, maxCredits, generation);
    };
    bool succeeded = false;
    succeeded = co_await runBuild(step, generation);
    co_return succeeded;
}

QCoro::Task<void> CustomerController::editStep(QString projectId, QString instruction, std::optional<QString> conversationId,
                                               std::optional<QString> creditOfferId, std::optional<qint64> maxCredits,
                                               quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    // A paid edit without its ceiling would spend without a limit the person agreed to.
    if (creditOfferId && !maxCredits)
        throw StateError(QStringLiteral("CREDIT_SERVICE_UNAVAILABLE"));
    CustomerSnapshot fresh;
    // A conversation comes first and carries the offer along, if there is one. Without a
    // conversation, an offer goes to `extraEdit`, where `maxCredits` can be dereferenced because
    // the check above has thrown when it was absent.
    if (conversationId)
        fresh = co_await service_.editConversation(projectId, *conversationId, instruction, creditOfferId, maxCredits);
    else if (creditOfferId)
        fresh = co_await service_.extraEdit(projectId, instruction, *creditOfferId, *maxCredits);
    else
        fresh = co_await service_.edit(projectId, instruction);
    if (guard.alive() && takeBuildSnapshot(fresh, generation))
        pendingInstruction_.reset();
}

// Unlike `edit`, this accepts only an untouched base app. Refusal happens before any field
// changes, so a refused call leaves the state as it was.
QCoro::Task<void> CustomerController::customize(QString description, std::optional<QString> conversationId)
{
    const std::optional<CustomerProject> current = project();
    const QString trimmed = description.trimmed();
    if (!canRestore() || !current || !current->isUntouchedBase() || trimmed.isEmpty() || busy_ || building_)
        co_return;
    pendingInstruction_ = trimmed;
    buildConversationId_ = conversationId;
    buildProjectId_ = current->id;
    buildKind_ = QStringLiteral("customize");
    customizedProjectId_.reset();
    const quint64 generation = ++buildGeneration_;
    building_ = true;
    const std::function<QCoro::Task<void>()> step = [=, this] {
        return customizeStep(current->id, trimmed, conversationId, generation);
    };
    co_await runBuild(step, generation);
}

QCoro::Task<void> CustomerController::customizeStep(QString projectId, QString description,
                                                    std::optional<QString> conversationId, quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    CustomerSnapshot fresh;
    if (conversationId)
        fresh = co_await service_.customizeConversation(projectId, *conversationId, description);
    else
        fresh = co_await service_.customize(projectId, description);
    // A dropped result returns before the marks below, so only a customisation whose snapshot was
    // taken names its app in `customizedProjectId_`.
    if (!guard.alive() || !takeBuildSnapshot(fresh, generation))
        co_return;
    pendingInstruction_.reset();
    customizedProjectId_ = projectId;
    customizedDescription_ = description;
}

// Picks up a job that the service already has: nothing is submitted again, the step only waits for
// the job's id. It returns at once while the detached task follows the build.
void CustomerController::resumeBuild(CustomerBuildJob job)
{
    const quint64 generation = ++buildGeneration_;
    const bool editKind = isEditKind(job.kind);
    buildConversationId_ = job.conversationId;
    // An instruction that is still held wins; otherwise the first feature of the job's plan stands
    // in for it.
    if (editKind && !pendingInstruction_ && !job.plan.features.isEmpty())
        pendingInstruction_ = job.plan.features.front();
    buildProjectId_ = editKind ? std::optional<QString>(job.projectId) : std::nullopt;
    buildKind_ = job.kind;
    building_ = true;
    const std::function<QCoro::Task<void>()> step = [this, job, generation] { return followBuild(job, generation); };
    // The coroutine gets its values as parameters, not captures: parameters are kept in the
    // coroutine's frame, while the closure is a temporary that is gone after this statement.
    detach([](CustomerController* self, std::function<QCoro::Task<void>()> follow, quint64 current) -> QCoro::Task<void> {
        co_await self->runBuild(follow, current);
    }(this, step, generation), QStringLiteral("a resumed customer build"));
}

QCoro::Task<void> CustomerController::followBuild(CustomerBuildJob job, quint64 generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    CustomerSnapshot fresh;
    fresh = co_await service_.waitForBuild(job.id);
    if (!guard.alive() || !takeBuildSnapshot(fresh, generation))
        co_return;
    // Must come before the reset below: the description is copied from `pendingInstruction_`, and
    // "customize" is an edit kind too, so both blocks run for it.
    if (job.kind == u"customize") {
        customizedProjectId_ = job.projectId;
        customizedDescription_ = pendingInstruction_;
    }
    if (isEditKind(job.kind))
        pendingInstruction_.reset();
}

QCoro::Task<void> CustomerController::stop()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!building_ || stopping_)
        co_return;
    // Remembered before the wait, to tell afterwards whether the build being cancelled is still
    // the one running.
    const quint64 generation = buildGeneration_;
    stopping_ = true;
    notify();
    bool failed = false;
    try {
        co_await service_.cancelBuild();
    } catch (...) {
        failed = true;
    }
    if (!guard.alive())
        co_return;
    // The generation alone is not enough: a build that ends by itself clears `building_` in
    // `runBuild` without raising the generation.
    const bool current = buildGeneration_ == generation && !disposed_ && building_;
    // If the build ended during the cancel call there is nothing left to settle, and a failed
    // cancel then shows no error, since nothing is running any more.
    if (failed || !current) {
        if (failed && current)
            errorText_ = QStringLiteral("작업을 멈추지 못했어요. 다시 시도해 주세요.");
        stopping_ = false;
        notify();
        co_return;
    }
    // The build's action is overtaken: its cancelled end must not touch what the stop settled.
    ++buildGeneration_;
    ++actionGeneration_;
    building_ = false;
    buildProjectId_.reset();
    buildKind_.reset();
    // Released here so that `edit` and `customize`, which refuse while busy, can start again
    // without waiting for the overtaken action to end.
    busy_ = false;
    errorText_.reset();
    stopping_ = false;
    notify();
}

QCoro::Task<void> CustomerController::startFromBase()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (startingFromBase_ || busy_ || building_ || browsing_)
        co_return;
    if (!snapshot_) {
        notify();
        co_return;
    }
    // The ids held before the call, against which the new app is recognised in the answer.
    QList<QString> known;
    for (const CustomerProject& existing : snapshot_->projects)
        known.append(existing.id);
    startingFromBase_ = true;
    customizedProjectId_.reset();
    selectedProjectId_.reset();
    page_ = CustomerPage::editor;
    notify();
    const std::function<QCoro::Task<void>()> step = [this, known] { return startFromBaseStep(known); };
    bool succeeded = false;
    succeeded = co_await run(step);
    if (!guard.alive() || disposed_)
        co_return;
    startingFromBase_ = false;
    if (!succeeded)
        page_ = CustomerPage::home;
    notify();
}

QCoro::Task<void> CustomerController::startFromBaseStep(QList<QString> known)
{
    const LifetimeGuard guard = lifetime_.guard();
    CustomerSnapshot fresh;
    fresh = co_await service_.startFromBase();
    if (!guard.alive() || disposed_)
        co_return;
    snapshot_ = fresh;
    std::optional<QString> chosen;
    // The first id not held before is the new app: with a and b known, an answer of a, c, b
    // selects c.
    for (const CustomerProject& candidate : fresh.projects) {
        if (!known.contains(candidate.id)) {
            chosen = candidate.id;
            break;
        }
    }
    // When the answer brings no unknown id, its last app is taken; an empty list leaves both the
    // selection and the fresh mark null.
    if (!chosen && !fresh.projects.isEmpty())
        chosen = fresh.projects.back().id;
    selectedProjectId_ = chosen;
    freshProjectId_ = chosen;
}

QCoro::Task<bool> CustomerController::deleteProject(CustomerProject project, QString confirmation)
{
    const QString trimmed = confirmation.trimmed();
    // Only the typed text is trimmed and case counts: " Shop " confirms "Shop", "shop" does not.
    if (building_ || browsing_ || !snapshot_ || snapshot_->offline || trimmed != project.name)
        co_return false;
    // Both id and name must match, since `project` is the caller's copy and the app may have been
    // renamed or removed since.
    const bool held = std::any_of(snapshot_->projects.cbegin(), snapshot_->projects.cend(), [&](const CustomerProject& p) {
        return p.id == project.id && p.name == project.name;
    });
    if (!held)
        co_return false;
    const std::function<QCoro::Task<void>()> step = [this, project, trimmed] { return deleteStep(project, trimmed); };
    bool deleted = false;
    deleted = co_await run(step);
    co_return deleted;
}

QCoro::Task<void> CustomerController::deleteStep(CustomerProject project, QString confirmation)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Both generations and the address are read before the call, for comparison with the state
    // after it. `snapshot_` must hold a value here, which `deleteProject` has checked.
    const quint64 action = actionGeneration_;
    const quint64 login = loginGeneration_;
    const QString email = snapshot_->account.email;
    CustomerSnapshot fresh;
    fresh = co_await service_.deleteProject(project.id, confirmation);
    // Only the very account and step that asked may see its result.
    if (!guard.alive() || disposed_ || actionGeneration_ != action || loginGeneration_ != login || !snapshot_
        || snapshot_->account.email != email || fresh.account.email != email)
        throw CustomerBuildCancelled();
    // Thrown before `snapshot_` is replaced, so an answer that still lists the app counts as a
    // failure and the old snapshot stays.
    if (listsProject(fresh, project.id))
        throw StateError(QStringLiteral("PROJECT_STILL_PRESENT"));
    // Asked before the snapshot is replaced, because `project()` looks the app up in it. This also
    // covers an app shown only as the first one, without a selection. `this->` is needed as the
    // parameter hides the method.
    const std::optional<CustomerProject> shown = this->project();
    const bool wasShown = shown && shown->id == project.id;
    snapshot_ = fresh;
    if (wasShown) {
        selectedProjectId_.reset();
        page_ = CustomerPage::apps;
    }
    if (freshProjectId_ == project.id)
        freshProjectId_.reset();
    if (customizedProjectId_ == project.id) {
        customizedProjectId_.reset();
        customizedDescription_.reset();
    }
}

QCoro::Task<void> CustomerController::restoreRevision(QString revisionId)
{
    const std::optional<CustomerProject> current = project();
    if (!canRestore() || !current)
        co_return;
    // The app's id is fixed now, so a later change of selection cannot send the revision to
    // another app. The service is called only when `run` starts the step.
    const std::function<QCoro::Task<void>()> step = [this, id = current->id, revisionId] {
        return takeSnapshot(service_.restoreRevision(id, revisionId));
    };
    co_await run(step);
}

} // namespace varnel::customer_app
