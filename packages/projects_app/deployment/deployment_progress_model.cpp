/*
 * Holds the computed view of the selected deployment and hands it to QML as strings, maps and
 * lists. Changes of the controller, the controller pointer or the clock lead to recompute, which
 * replaces view_ and emits changed; the getters then read that one stored result. User requests go
 * the other way: cancelling, repeating and opening pages run as tasks through the host's action(),
 * whose error comes back through alertTitle. Repeating first prepares a request, then either opens
 * the production confirmation or starts it.
 */
#include "projects_app/deployment/deployment_progress_model.h"

#include "base/async.h"
#include "base/failures.h"
#include "projects_app/deployment/deployment_draft_dialog.h"
#include "ui/surface/varnel_alert_style.h"
#include "vexa_kit/display/badge_look.h"
#include "vexa_kit/layout_surface/step_item_style.h"

#include <QDesktopServices>

namespace varnel::projects_app {

// Warning leaves the switch and shares the final return, so a value outside the enumeration also
// gets a valid kit tone.
int kitBadgeTone(const DeploymentBadge& badge)
{
    switch (badgeTone(badge)) {
    case DeploymentBadgeTone::success:
        return vexa_kit::BadgeStyle::Success;
    case DeploymentBadgeTone::destructive:
        return vexa_kit::BadgeStyle::Destructive;
    case DeploymentBadgeTone::info:
        return vexa_kit::BadgeStyle::Info;
    case DeploymentBadgeTone::warning:
        break;
    }
    return vexa_kit::BadgeStyle::Warning;
}

QVariantMap badgeEntry(const DeploymentBadge& badge)
{
    // A badge that runs without an outcome shows the info dot in place of the kit's own.
    const bool runningOnly = badge.running && !badge.success && !badge.failure;
    // The two dot flags are always opposites. Running alone gives dot false and infoDot true;
    // running with failure gives dot true and infoDot false, as does a plain success.
    return {{QStringLiteral("label"), badge.label},
            {QStringLiteral("tone"), kitBadgeTone(badge)},
            {QStringLiteral("dot"), !(badge.running && !badge.success) || badge.failure},
            {QStringLiteral("infoDot"), runningOnly}};
}

namespace {

int progressKitStepStatus(DeploymentStepStatus status)
{
    switch (status) {
    case DeploymentStepStatus::done:
        return vexa_kit::StepItemStyle::Done;
    case DeploymentStepStatus::current:
        return vexa_kit::StepItemStyle::Current;
    case DeploymentStepStatus::failed:
        return vexa_kit::StepItemStyle::Failed;
    case DeploymentStepStatus::todo:
        break;
    }
    return vexa_kit::StepItemStyle::Todo;
}

int progressAlertTone(DeploymentAlertTone tone)
{
    switch (tone) {
    case DeploymentAlertTone::success:
        return ui::VarnelAlertStyle::Success;
    case DeploymentAlertTone::danger:
        return ui::VarnelAlertStyle::Danger;
    case DeploymentAlertTone::info:
        break;
    }
    return ui::VarnelAlertStyle::Info;
}

} // namespace

DeploymentProgressModel::DeploymentProgressModel(QObject* parent) : DeploymentActionHost(parent)
{
    // Default opener, used until setOpener replaces it.
    opener_ = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    // The error belongs to the base class, but alertTitle shows it under this class's changed
    // signal. Without this forwarding, QML would not read the title again after an action fails.
    QObject::connect(this, &DeploymentActionHost::actionErrorChanged, this, &DeploymentProgressModel::changed);
}

void DeploymentProgressModel::setController(DeploymentController* controller)
{
    // The old connection goes first; otherwise a replaced controller would keep triggering
    // recompute. Disconnecting the empty handle on the first call does nothing.
    QObject::disconnect(watching_);
    controller_ = controller;
    if (controller)
        watching_ = QObject::connect(controller, &DeploymentController::changed, this, &DeploymentProgressModel::recompute);
    // Runs for a null controller too, which clears the view left by the previous one.
    recompute();
}

// Null goes back to the system clock, so clock_ is never null. The pointer is not owned, and a
// clock passed in must outlive its use here.
void DeploymentProgressModel::setClock(const Clock* clock)
{
    clock_ = clock ? clock : &SystemClock::instance();
    recompute();
}

// The time is read once per call, so the elapsed and relative times in the view move only when
// this runs, not by themselves.
void DeploymentProgressModel::recompute()
{
    // The conditional produces a temporary that this const reference keeps alive to the end of the
    // function. The inputs below hold the selection by reference and rely on that.
    const std::optional<SelectedDeployment>& selected = controller_ ? controller_->selected() : std::nullopt;
    if (!selected) {
        view_.reset();
    } else {
        view_ = deploymentProgress({.selected = *selected,
                                    .snapshot = controller_->forProject(selected->path),
                                    .projects = controller_->projects(),
                                    .busy = controller_->busy(),
                                    .now = clock_->now()});
    }
    // Emitted even when the view was cleared, since shown and the getters' empty values change
    // with it.
    emit changed();
}

QVariantMap DeploymentProgressModel::badge() const
{
    return view_ ? badgeEntry(view_->badge) : QVariantMap();
}

// Without a view this gives "cancel", the same default as the display struct; cancelEnabled is
// false then.
QString DeploymentProgressModel::actions() const
{
    switch (view_ ? view_->actions : DeploymentProgressActions::cancel) {
    case DeploymentProgressActions::rollback:
        return QStringLiteral("rollback");
    case DeploymentProgressActions::retry:
        return QStringLiteral("retry");
    case DeploymentProgressActions::cancel:
        break;
    }
    return QStringLiteral("cancel");
}

QString DeploymentProgressModel::alertTitle() const
{
    if (!actionError().isEmpty())
        return actionError();
    // The message is read from the controller directly, as the computed view does not carry it.
    return controller_ && controller_->selected() ? controller_->selected()->message.value_or(QString()) : QString();
}

QVariantList DeploymentProgressModel::steps() const
{
    QVariantList list;
    if (view_) {
        for (const DeploymentStepLine& step : view_->steps)
            list.append(QVariantMap{{QStringLiteral("title"), step.title},
                                    {QStringLiteral("status"), progressKitStepStatus(step.status)},
                                    {QStringLiteral("note"), step.note}});
    }
    return list;
}

QVariantMap DeploymentProgressModel::outcome() const
{
    if (!view_ || !view_->outcomeAlert)
        return {};
    return {{QStringLiteral("tone"), progressAlertTone(view_->outcomeAlert->tone)},
            {QStringLiteral("title"), view_->outcomeAlert->title},
            {QStringLiteral("message"), view_->outcomeAlert->message}};
}

QVariantList DeploymentProgressModel::metadata() const
{
    QVariantList list;
    if (view_) {
        for (const DeploymentMetadataLine& line : view_->metadata)
            list.append(QVariantMap{{QStringLiteral("label"), line.label}, {QStringLiteral("value"), line.value}});
    }
    return list;
}

QVariantList DeploymentProgressModel::trace() const
{
    QVariantList list;
    if (view_) {
        for (const DeploymentTraceLine& line : view_->trace) {
            const QString tone = line.tone == DeploymentTraceTone::error     ? QStringLiteral("error")
                                 : line.tone == DeploymentTraceTone::success ? QStringLiteral("success")
                                                                             : QStringLiteral("secondary");
            list.append(QVariantMap{{QStringLiteral("text"), line.text}, {QStringLiteral("tone"), tone}});
        }
    }
    return list;
}

// The weak pointer is checked when the action runs, as the controller may be gone by then. Both
// paths must return a task, so the missing controller yields one that finishes at once. That inner
// lambda captures nothing, so its coroutine does not depend on the lambda object living on.
void DeploymentProgressModel::cancel()
{
    QPointer<DeploymentController> controller = controller_;
    action([controller]() -> QCoro::Task<void> {
        if (!controller)
            return []() -> QCoro::Task<void> { co_return; }();
        return controller->cancelSelected();
    }, QStringLiteral("cancelling a deployment"));
}

void DeploymentProgressModel::repeat(bool rollback)
{
    action([this, rollback]() { return repeating(rollback); }, QStringLiteral("repeating a deployment"));
}

// Repeats the selected deployment with its environment, note and path. A retry keeps the version
// and passes no digest; a rollback takes the version and the artifact digest that the view settled
// on.
QCoro::Task<void> DeploymentProgressModel::repeating(bool rollback)
{
    if (!controller_ || !controller_->selected() || !view_)
        co_return;
    // The model or the controller can be destroyed while prepare is awaited, so both are watched
    // from here and tested before any member is used again.
    QPointer<DeploymentProgressModel> self(this);
    QPointer<DeploymentController> controller = controller_;
    // A copy, because the controller's selection may change during the wait, and the environment
    // is read again afterwards.
    const SelectedDeployment selected = *controller_->selected();
    DeploymentVersion version = selected.version;
    std::optional<QString> digest;
    if (rollback) {
        version = DeploymentVersion{view_->rollbackLabel.value_or(QString()), view_->rollbackRevision.value_or(QString())};
        digest = view_->previousDigest;
    }
    QCoro::Task<PreparedDeployment> preparing = controller->prepare(
        selected.intent.environment(), selected.intent.note(), selected.path, version,
        DeploymentController::PrepareOptions{.operation = rollback ? DeploymentOperation::rollback : DeploymentOperation::deploy,
                                             .sourceArtifactDigest = digest});
    PreparedDeployment prepared = co_await std::move(preparing);
    if (!self || !controller)
        co_return;
    // Production never starts from here. The prepared request moves into the confirmation, which
    // runs detached, so this task ends without waiting for the answer. With no context set, no
    // dialog opens and nothing starts.
    if (selected.intent.environment() == DeploymentEnvironment::production) {
        if (context_)
            detach(showDeploymentConfirmation(context_, controller, std::move(prepared)), QStringLiteral("the production confirmation"));
        co_return;
    }
    // Awaited, so a failure to start leaves through this task and reaches the action wrapper that
    // repeat used.
    QCoro::Task<void> starting = controller->start(std::move(prepared));
    co_await std::move(starting);
}

// Turns a refused launch into an exception. The tests run in order: an empty address never reaches
// the opener, and an empty function is not called. As this is a coroutine, the exception is
// carried by the task instead of being thrown at the caller.
QCoro::Task<void> DeploymentProgressModel::open(QUrl address)
{
    if (address.isEmpty() || !opener_ || !opener_(address))
        throw StateError(QStringLiteral("open failed"));
    co_return;
}

void DeploymentProgressModel::openApp()
{
    const std::optional<SelectedDeployment>& selected = controller_ ? controller_->selected() : std::nullopt;
    QUrl address;
    // The address comes from the observed release. Until there is one it stays empty, and open
    // reports that as a failed action rather than ignoring the click.
    if (selected && selected->observation && selected->observation->release())
        address = selected->observation->release()->applicationUrl;
    action([this, address]() { return open(address); }, QStringLiteral("opening the deployed app"));
}

void DeploymentProgressModel::openLogs()
{
    const std::optional<SelectedDeployment>& selected = controller_ ? controller_->selected() : std::nullopt;
    QUrl address;
    // Needs only an observation, not a release, so the run's page can be opened while the
    // deployment is still going.
    if (selected && selected->observation)
        address = selected->observation->run().htmlUrl;
    action([this, address]() { return open(address); }, QStringLiteral("opening the run's page"));
}

void DeploymentProgressModel::showOverview()
{
    if (controller_)
        controller_->showOverview();
}

void DeploymentProgressModel::refresh()
{
    // Started detached instead of through action(), unlike cancelling or repeating.
    if (controller_)
        detach(controller_->refresh(), QStringLiteral("refreshing deployments"));
}

} // namespace varnel::projects_app
