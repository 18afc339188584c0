/*
 * Drives a deployment from choice to start. The draft looks its app and version up in the
 * controller's snapshots on each read, and `starting` turns them into a prepared request. Outside
 * production it starts that request itself; for production it closes and awaits the confirmation,
 * which starts it. In both models `busy_` blocks edits and a second start while a request runs,
 * and `closed_` tells a resumed coroutine that its dialog has gone. A failure stays in the dialog
 * as `error_` unless the controller has already taken the request over, in which case the dialog
 * closes and the run is shown.
 */
#include "projects_app/deployment/deployment_draft_dialog.h"

#include "base/async.h"
#include "projects_app/deployment/deployment_connection_dialog.h"
#include "projects_app/deployment/deployment_failure.h"
#include "projects_app/views/project_view_factory.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

namespace varnel::projects_app {

namespace {

// The value and label pair that the app, version and environment lists share; the value is what
// the matching select method takes back.
QVariantMap draftOption(const QVariant& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

} // namespace

DeploymentDraftModel::DeploymentDraftModel(DeploymentController* controller, QQuickItem* context, std::optional<QString> projectPath,
                                           DeploymentShowRun onShowRun, QObject* parent)
    : QObject(parent), controller_(controller), context_(context), projectPath_(std::move(projectPath)), onShowRun_(std::move(onShowRun))
{
    if (projectPath_)
        app_ = *projectPath_;
    // Runs before the connection is made, so choices that are already loaded are there at once and
    // without a signal.
    adoptChoices();
    if (controller) {
        QObject::connect(controller, &DeploymentController::changed, this, [this] {
            adoptChoices();
            emit stateChanged();
        });
    }
}

// The dialog can open before a project's catalog has loaded: the first app and version that become
// eligible are taken then; a choice already made is never replaced.
void DeploymentDraftModel::adoptChoices()
{
    // With a fixed project the path stays even while that project is not eligible. No version is
    // taken then, and the next `changed` tries again.
    const QList<ProjectDeploymentSnapshot> snapshots = eligibleSnapshots();
    if (!projectPath_ && !selectedSnapshot() && !snapshots.isEmpty())
        app_ = snapshots.first().project.path;
    const auto snapshot = selectedSnapshot();
    if (!snapshot)
        return;
    const auto& versions = snapshot->catalog->versions();
    if (version_.isEmpty() && !versions.isEmpty())
        version_ = versions.first().label;
}

// Keeps the rule the rest of the model relies on: a snapshot from here has both a configuration
// and a catalog, so callers dereference them unchecked.
QList<ProjectDeploymentSnapshot> DeploymentDraftModel::eligibleSnapshots() const
{
    QList<ProjectDeploymentSnapshot> eligible;
    if (!controller_)
        return eligible;
    for (const ProjectDeploymentSnapshot& snapshot : controller_->snapshots()) {
        if (snapshot.configuration && snapshot.catalog)
            eligible.append(snapshot);
    }
    return eligible;
}

// Finds the app by path and returns a copy, which stays usable when the controller replaces its
// list. None when `app_` is empty or its project is not eligible.
std::optional<ProjectDeploymentSnapshot> DeploymentDraftModel::selectedSnapshot() const
{
    for (const ProjectDeploymentSnapshot& snapshot : eligibleSnapshots()) {
        if (snapshot.project.path == app_)
            return snapshot;
    }
    return std::nullopt;
}

QVariantList DeploymentDraftModel::apps() const
{
    QVariantList list;
    for (const ProjectDeploymentSnapshot& snapshot : eligibleSnapshots())
        list.append(draftOption(snapshot.project.path, snapshot.project.name));
    return list;
}

QVariantList DeploymentDraftModel::versions() const
{
    QVariantList list;
    if (const auto snapshot = selectedSnapshot()) {
        // Only the label is the value; the workflow ref after the dot is for display, so
        // `selectVersion` gets back something `starting` can match.
        for (const DeploymentVersion& version : snapshot->catalog->versions())
            list.append(draftOption(version.label, version.label + QStringLiteral(" · ") + snapshot->configuration->connection().workflowRef()));
    }
    return list;
}

QVariantList DeploymentDraftModel::environments() const
{
    const auto snapshot = selectedSnapshot();
    QVariantList list;
    for (const DeploymentEnvironment environment : allDeploymentEnvironments) {
        // An environment without an application URL in the configuration is listed but disabled,
        // as are all of them while busy or with no app selected.
        const bool addressed = snapshot && snapshot->configuration->applicationUrls().contains(environment);
        QVariantMap entry = draftOption(int(environment), label(environment));
        entry.insert(QStringLiteral("enabled"), !busy_ && addressed);
        entry.insert(QStringLiteral("production"), environment == DeploymentEnvironment::production);
        entry.insert(QStringLiteral("name"), nameOf(environment));
        list.append(entry);
    }
    return list;
}

// With "1.4.0" live and "1.5.0" chosen this reads "1.4.0 → 1.5.0에서 바뀌는 것"; before a version is
// chosen, "버전 선택" takes its place.
QString DeploymentDraftModel::comparison() const
{
    const auto snapshot = selectedSnapshot();
    if (!snapshot)
        return {};
    const auto release = snapshot->releases.find(environment_);
    if (release == snapshot->releases.end())
        return {};
    return snapshot->catalog->labelFor(release->second.sourceSha) + QStringLiteral(" → ")
        + (version_.isEmpty() ? QStringLiteral("버전 선택") : version_) + QStringLiteral("에서 바뀌는 것");
}

// A missing release alone is not enough, as it may just not have been read. The option is offered
// only when the history has no record for the environment either; an empty history passes.
bool DeploymentDraftModel::firstDeploymentShown() const
{
    const auto snapshot = selectedSnapshot();
    if (!snapshot || snapshot->releases.contains(environment_))
        return false;
    const auto& history = snapshot->catalog->history();
    return std::none_of(history.begin(), history.end(), [&](const DeploymentHistoryRecord& record) { return record.environment() == environment_; });
}

QVariant DeploymentDraftModel::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 580});
}

void DeploymentDraftModel::selectApp(const QString& path)
{
    if (busy_)
        return;
    app_ = path;
    const auto snapshot = selectedSnapshot();
    // Labels belong to one app's catalog, so the old one cannot carry over. The new app's first
    // version is taken, or none when it has no versions or is not eligible.
    version_ = snapshot && !snapshot->catalog->versions().isEmpty() ? snapshot->catalog->versions().first().label : QString();
    // A held preparation was made for the earlier choice. Clearing it does not notify, so this
    // model emits its own signal below.
    if (controller_)
        controller_->clearPrepared();
    emit stateChanged();
}

void DeploymentDraftModel::selectVersion(const QString& label)
{
    if (busy_)
        return;
    version_ = label;
    if (controller_)
        controller_->clearPrepared();
    emit stateChanged();
}

void DeploymentDraftModel::selectEnvironment(int environment)
{
    // The number comes from QML, so it is checked before the cast: 0 up to production's value is
    // accepted, which relies on production being the last enumerator.
    if (busy_ || environment < 0 || environment > int(DeploymentEnvironment::production))
        return;
    environment_ = DeploymentEnvironment(environment);
    // The first-deployment choice was made for the previous environment and must not follow to one
    // that may already have a release.
    firstDeployment_ = false;
    if (controller_)
        controller_->clearPrepared();
    emit stateChanged();
}

void DeploymentDraftModel::setFirstDeployment(bool on)
{
    if (busy_)
        return;
    firstDeployment_ = on;
    emit stateChanged();
}

void DeploymentDraftModel::close()
{
    // Set before the signal, so a coroutine that resumes while the model still exists already sees
    // the dialog as closed.
    closed_ = true;
    emit closeRequested();
}

void DeploymentDraftModel::cancel()
{
    // While busy the request cannot be withdrawn from here; the dialog stays until it finishes or
    // fails.
    if (busy_)
        return;
    if (controller_)
        controller_->clearPrepared();
    close();
}

void DeploymentDraftModel::openConnection()
{
    // Not held back by `busy_`: if a preparation is in flight, `starting` finds the dialog closed
    // when it resumes and ends without starting anything.
    close();
    if (context_ && controller_)
        detach(showDeploymentConnection(context_, controller_, projectPath_), QStringLiteral("the deployment connection dialog"));
}

void DeploymentDraftModel::start()
{
    detach(starting(), QStringLiteral("starting a deployment"));
}

// Prepares the chosen version and then either starts it or hands it to the production
// confirmation. The dialog, the controller and the context can each disappear during an await, so
// they are checked again after one.
QCoro::Task<void> DeploymentDraftModel::starting()
{
    const auto snapshot = selectedSnapshot();
    if (!snapshot || busy_ || !controller_)
        co_return;
    const auto& versions = snapshot->catalog->versions();
    // Looked up again by label because the catalog may have changed since the choice; a label that
    // is no longer listed starts nothing.
    const auto found = std::find_if(versions.begin(), versions.end(), [&](const DeploymentVersion& v) { return v.label == version_; });
    if (found == versions.end())
        co_return;
    // Set before the first await, so a second click returns at the check above.
    busy_ = true;
    error_.clear();
    emit stateChanged();

    // From here on the coroutine works with locals: the model may be destroyed during an await,
    // and its members may be read only after `stillShown` has confirmed it.
    QPointer<DeploymentDraftModel> self(this);
    const auto stillShown = [&] { return self && self->shown(); };
    QPointer<DeploymentController> controller = controller_;
    QPointer<QQuickItem> context = context_;
    const DeploymentShowRun onShowRun = onShowRun_;
    const DeploymentEnvironment environment = environment_;
    std::exception_ptr failure;
    try {
        // A first deployment has no earlier release to return to, so choosing it turns automatic
        // rollback off: `firstDeployment_` true asks for rollback false, and the reverse.
        QCoro::Task<PreparedDeployment> preparing = controller->prepare(
            environment, note_.text(), snapshot->project.path, *found,
            DeploymentController::PrepareOptions{.automaticRollback = !firstDeployment_, .firstDeployment = firstDeployment_});
        PreparedDeployment prepared = co_await std::move(preparing);
        // Closed during the preparation: the result is dropped and nothing starts.
        if (!stillShown())
            co_return;
        if (environment == DeploymentEnvironment::production) {
            // The draft closes before the confirmation opens, so the two are not shown together. A
            // failure out of the confirmation ends at the closed check below and is not written to
            // this model.
            close();
            if (context && controller) {
                QCoro::Task<void> confirming = showDeploymentConfirmation(context, controller, std::move(prepared), onShowRun);
                co_await std::move(confirming);
            }
            co_return;
        }
        // Copied before `prepared` is moved away, as `handedOver` still compares against it.
        const DeploymentIntent intent = prepared.intent;
        // True when the controller's selected run is this very request. If another one was
        // selected meanwhile, the dialog does not jump to a run that is not its own.
        const auto handedOver = [&] { return controller && controller->selected() && controller->selected()->intent == intent; };
        try {
            QCoro::Task<void> starting = controller->start(std::move(prepared));
            co_await std::move(starting);
        } catch (...) {
            // The start can fail after the run was selected, for example in its first observation.
            // The run's page is then the place to look, so the dialog closes; rethrowing leads to
            // the closed check, which skips the error text.
            if (stillShown() && handedOver()) {
                close();
                if (onShowRun)
                    onShowRun();
            }
            throw;
        }
        if (stillShown() && handedOver()) {
            close();
            if (onShowRun)
                onShowRun();
        }
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Also the way out after a successful handover, since `close` was called above. Only a dialog
    // still open gets its error and is unlocked for another try.
    if (!stillShown())
        co_return;
    if (failure)
        error_ = deploymentFailureMessage(failure);
    busy_ = false;
    emit stateChanged();
}

DeploymentConfirmationModel::DeploymentConfirmationModel(DeploymentController* controller, PreparedDeployment prepared,
                                                         DeploymentShowRun onShowRun, QObject* parent)
    : QObject(parent), controller_(controller), prepared_(std::move(prepared)), onShowRun_(std::move(onShowRun))
{
    // Starts equal to the intent, so `confirming` prepares again only if the person changed the
    // switch.
    automaticRollback_ = prepared_->intent.automaticRollback();
}

QString DeploymentConfirmationModel::title() const
{
    return prepared_ ? QStringLiteral("운영에 ") + prepared_->version.label + QStringLiteral("을 배포할까요?") : QString();
}

QString DeploymentConfirmationModel::hostLine() const
{
    if (!prepared_)
        return {};
    const auto& urls = prepared_->configuration.applicationUrls();
    // A missing URL leaves the host blank instead of dereferencing the end iterator.
    const auto found = urls.find(prepared_->intent.environment());
    return QStringLiteral("손님이 쓰는 ") + (found == urls.end() ? QString() : found->second.host()) + QStringLiteral("에 바로 반영돼요.");
}

QStringList DeploymentConfirmationModel::changes() const
{
    if (!prepared_)
        return {};
    // Without listed changes the commit's first seven characters stand in: "3f9c2ab41d" shows as
    // "3f9c2ab".
    if (prepared_->changes.isEmpty())
        return {QStringLiteral("선택한 커밋 ") + prepared_->intent.sourceSha().left(7) + QStringLiteral("을 배포합니다.")};
    QStringList lines;
    for (const QString& change : prepared_->changes)
        lines.append(QStringLiteral("· ") + change);
    return lines;
}

QString DeploymentConfirmationModel::rollbackText() const
{
    // The preparation holds only the live release's commit; its readable label comes from the
    // catalog in the controller's snapshot.
    const std::optional<ProjectDeploymentSnapshot> snapshot =
        prepared_ && controller_ ? controller_->forProject(prepared_->project.path) : std::nullopt;
    if (!prepared_ || !prepared_->release || !snapshot || !snapshot->catalog)
        return QStringLiteral("최초 배포에는 되돌릴 버전이 없어요.");
    return QStringLiteral("상태 검사에 실패하면 ") + snapshot->catalog->labelFor(prepared_->release->sourceSha) + QStringLiteral("로 자동 롤백");
}

QVariant DeploymentConfirmationModel::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 540});
}

void DeploymentConfirmationModel::setAutomaticRollback(bool on)
{
    // Without a live release there is nothing to roll back to, so the intent's own value is kept.
    if (busy_ || !rollbackAvailable())
        return;
    automaticRollback_ = on;
    emit stateChanged();
}

void DeploymentConfirmationModel::close()
{
    closed_ = true;
    emit closeRequested();
}

void DeploymentConfirmationModel::cancel()
{
    if (busy_)
        return;
    if (controller_)
        controller_->clearPrepared();
    close();
}

void DeploymentConfirmationModel::confirm()
{
    detach(confirming(), QStringLiteral("confirming a production deployment"));
}

// Starts the held request, preparing it anew first if the rollback switch differs from it.
QCoro::Task<void> DeploymentConfirmationModel::confirming()
{
    if (busy_ || !prepared_ || !controller_)
        co_return;
    busy_ = true;
    error_.clear();
    emit stateChanged();
    QPointer<DeploymentConfirmationModel> self(this);
    const auto stillShown = [&] { return self && !self->closed_; };
    QPointer<DeploymentController> controller = controller_;
    const DeploymentShowRun onShowRun = onShowRun_;
    // A copy, so `prepared_` keeps the original. After a failure a retry begins from that again
    // and compares it with the switch once more.
    PreparedDeployment prepared = *prepared_;
    std::exception_ptr failure;
    try {
        // Rollback is part of the intent, so a changed switch needs a new one. If the intent says
        // true and the switch is off, everything else is passed on unchanged with rollback false.
        if (automaticRollback_ != prepared.intent.automaticRollback()) {
            // Refers into `prepared`, so it must not be read once the new preparation is assigned
            // over it.
            const DeploymentIntent& intent = prepared.intent;
            QCoro::Task<PreparedDeployment> preparing = controller->prepare(
                intent.environment(), intent.note(), prepared.project.path, prepared.version,
                DeploymentController::PrepareOptions{.automaticRollback = automaticRollback_,
                                                     .firstDeployment = intent.firstDeployment(),
                                                     .operation = intent.operation(),
                                                     .sourceArtifactDigest = intent.sourceArtifactDigest()});
            PreparedDeployment again = co_await std::move(preparing);
            prepared = std::move(again);
        }
        // Passed as a copy, because the request id is compared below if the start fails.
        QCoro::Task<void> starting = controller->start(prepared);
        co_await std::move(starting);
        if (stillShown()) {
            close();
            if (onShowRun)
                onShowRun();
        }
        co_return;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!stillShown())
        co_return;
    // The failure belongs to the run's page once the controller has selected this request and no
    // longer holds a preparation. Otherwise the request was not taken over, and the error is shown
    // here with the button usable again.
    const bool handedOver = controller && controller->selected() && controller->selected()->intent.requestId() == prepared.intent.requestId()
        && !controller->prepared();
    if (handedOver) {
        close();
        if (onShowRun)
            onShowRun();
        co_return;
    }
    error_ = deploymentFailureMessage(failure);
    busy_ = false;
    emit stateChanged();
}

QCoro::Task<void> showDeploymentDraft(QQuickItem* context, DeploymentController* controller, std::optional<QString> projectPath,
                                      DeploymentShowRun onShowRun)
{
    auto* model = new DeploymentDraftModel(controller, context, std::move(projectPath), std::move(onShowRun));
    // `closed_` is set only by the model's own `close`, so an outside tap must not take the dialog
    // away behind its back.
    QCoro::Task<QVariant> showing = showProjectDialog(context, QStringLiteral("DeploymentDraftDialog.qml"), model,
                                                      {.barrierDismissible = false, .name = QStringLiteral("deployment.draft")});
    co_await std::move(showing);
}

// Completes when the dialog closes, which is why the draft's `starting` lasts until then for
// production.
QCoro::Task<void> showDeploymentConfirmation(QQuickItem* context, DeploymentController* controller, PreparedDeployment prepared,
                                             DeploymentShowRun onShowRun)
{
    auto* model = new DeploymentConfirmationModel(controller, std::move(prepared), std::move(onShowRun));
    QCoro::Task<QVariant> showing = showProjectDialog(context, QStringLiteral("DeploymentConfirmationDialog.qml"), model,
                                                      {.barrierDismissible = false, .name = QStringLiteral("deployment.production.confirm")});
    co_await std::move(showing);
}

} // namespace varnel::projects_app
