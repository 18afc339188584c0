/*
 * Feeds the deployment page and carries out its commands. The lists and texts are computed from
 * the controller's snapshots on each call and not cached, so the changed signal is what tells the
 * view to read them again; it is passed on from the controller and from action errors. Commands
 * look up their project and request again by path and position or id, then start a coroutine that
 * holds its own copies, because page and controller may vanish while it waits.
 * createDeploymentPage wires it up: view first, then context, then inputs.
 */
#include "projects_app/deployment/deployment_page_model.h"

#include "base/async.h"
#include "projects_app/deployment/deployment_connection_dialog.h"
#include "projects_app/deployment/deployment_draft_dialog.h"
#include "projects_app/deployment/deployment_screen_entries.h"
#include "projects_app/views/project_view_factory.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <set>

namespace varnel::projects_app {

namespace {

// Runs when the save function asks for the text, not when the export is started. A controller gone
// by then gives nullopt instead of an empty history.
QCoro::Task<std::optional<QString>> exportTextOf(QPointer<DeploymentController> controller)
{
    std::optional<QString> exported;
    if (controller)
        exported = QString::fromUtf8(controller->exportHistory());
    co_return exported;
}

// The page's controller calls, each a coroutine of its own values: their tasks are made before they
// are awaited, as GCC 12 mishandles by-value arguments of a call inside co_await.
QCoro::Task<void> exportThrough(QPointer<DeploymentController> controller, DeploymentHistorySave save)
{
    if (!controller || !save)
        co_return;
    DeploymentExportText text = [controller] { return exportTextOf(controller); };
    QCoro::Task<bool> saving = save(QStringLiteral("deployment-history.json"), std::move(text));
    co_await std::move(saving);
}

// Path and pending are parameters by value, so they live in this coroutine's frame and stay valid
// until closePending has finished.
QCoro::Task<void> closeOn(QPointer<DeploymentController> controller, QString path, PendingDeployment pending)
{
    if (!controller)
        co_return;
    QCoro::Task<void> closing = controller->closePending(path, pending);
    co_await std::move(closing);
}

} // namespace

DeploymentPageModel::DeploymentPageModel(QObject* parent) : DeploymentActionHost(parent)
{
    // alertTitle shows the action error, so a change of it has to reach the view as a change of
    // the page.
    QObject::connect(this, &DeploymentActionHost::actionErrorChanged, this, &DeploymentPageModel::changed);
}

void DeploymentPageModel::setInputs(DeploymentPageInputs inputs)
{
    // May be called again with another controller. The old connection is dropped first, or the
    // previous controller would go on triggering changed.
    QObject::disconnect(watching_);
    inputs_ = std::move(inputs);
    controller_ = inputs_.controller;
    // Falls back to the system clock because cards and history dereference clock_ without a check.
    clock_ = inputs_.clock ? inputs_.clock : &SystemClock::instance();
    if (controller_)
        watching_ = QObject::connect(controller_, &DeploymentController::changed, this, &DeploymentPageModel::changed);
    progress_.setClock(clock_);
    // Without a new opener the one progress_ already has stays in place, unlike clock and
    // controller, which are replaced on each call.
    if (inputs_.opener)
        progress_.setOpener(inputs_.opener);
    progress_.setController(controller_);
    emit changed();
}

void DeploymentPageModel::setContext(QQuickItem* context)
{
    context_ = context;
    progress_.setContext(context);
}

int DeploymentPageModel::connectedCount() const
{
    if (!controller_)
        return 0;
    const QList<ProjectDeploymentSnapshot> snapshots = controller_->snapshots();
    // A project counts as connected once its snapshot has a configuration, whether or not it has
    // been deployed.
    return int(std::count_if(snapshots.begin(), snapshots.end(), [](const ProjectDeploymentSnapshot& s) { return s.configuration.has_value(); }));
}

QString DeploymentPageModel::subtitle() const
{
    // A set, so an environment shared by several projects counts once: two projects that both have
    // a development URL add one, not two.
    std::set<DeploymentEnvironment> environments;
    if (controller_) {
        for (const ProjectDeploymentSnapshot& snapshot : controller_->snapshots()) {
            if (snapshot.configuration) {
                for (const auto& [environment, url] : snapshot.configuration->applicationUrls())
                    environments.insert(environment);
            }
        }
    }
    return QStringLiteral("모든 앱 · %1개 환경").arg(environments.size());
}

QString DeploymentPageModel::alertTitle() const
{
    // The error of the page's own last action hides the controller's message until it is cleared.
    if (!actionError().isEmpty())
        return actionError();
    return controller_ ? controller_->messageText() : QString();
}

QVariantList DeploymentPageModel::projectAlerts() const
{
    QVariantList alerts;
    if (!controller_)
        return alerts;
    // Read once, so all entries of one list agree on whether they are enabled.
    const bool busy = controller_->busy();
    for (const ProjectDeploymentSnapshot& snapshot : controller_->snapshots()) {
        const QString& path = snapshot.project.path;
        if (snapshot.message)
            alerts.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("message")},
                                      {QStringLiteral("path"), path},
                                      {QStringLiteral("title"), snapshot.project.name},
                                      {QStringLiteral("message"), *snapshot.message}});
        // The index sent to the view is the position in this project's pending list; resume and
        // closePending hand it back to pendingOf.
        for (int index = 0; index < snapshot.pending.size(); ++index) {
            const PendingDeployment& pending = snapshot.pending.at(index);
            // A request is closable only while it has no run id. Once a run is known, the entry
            // offers no closing and its message names the run.
            alerts.append(QVariantMap{
                {QStringLiteral("kind"), QStringLiteral("pending")},
                {QStringLiteral("path"), path},
                {QStringLiteral("index"), index},
                {QStringLiteral("title"), snapshot.project.name + QStringLiteral(" · 확인할 배포 요청이 있어요")},
                {QStringLiteral("message"), pending.runId ? QStringLiteral("실행 %1의 현재 상태를 확인합니다.").arg(*pending.runId)
                                                          : QStringLiteral("응답을 확인하지 못한 요청입니다. 다시 전송하지 않고 같은 실행을 찾습니다.")},
                {QStringLiteral("closable"), !pending.runId.has_value()},
                {QStringLiteral("enabled"), !busy}});
        }
    }
    return alerts;
}

QVariantList DeploymentPageModel::cards() const
{
    QVariantList cards;
    const QList<ProjectDeploymentSnapshot> snapshots = controller_ ? controller_->snapshots() : QList<ProjectDeploymentSnapshot>();
    // Goes over the environments rather than the projects, so there is one card for each
    // environment even with no controller, when the snapshot list is empty.
    for (const DeploymentEnvironment environment : allDeploymentEnvironments) {
        cards.append(deploymentCardEntry(deploymentEnvironmentCard(snapshots, environment, {}, clock_->now())));
    }
    return cards;
}

QVariantList DeploymentPageModel::history() const
{
    QVariantList rows;
    if (!controller_)
        return rows;
    const bool busy = controller_->busy();
    // Every row gets the same flag, which is off while the controller is busy; openRecord refuses
    // to act in that state as well.
    for (const DeploymentHistoryRow& row : deploymentHistoryRows(controller_->snapshots(), std::nullopt, filter_, clock_->now()))
        rows.append(deploymentHistoryEntry(row, !busy));
    return rows;
}

QVariantList DeploymentPageModel::panelLines() const
{
    QVariantList lines;
    if (controller_) {
        for (const ProjectDeploymentSnapshot& snapshot : controller_->snapshots()) {
            // Takes only the project messages; pending requests appear in projectAlerts alone.
            if (snapshot.message)
                lines.append(snapshot.project.name + QStringLiteral(" · ") + *snapshot.message);
        }
    }
    return lines;
}

void DeploymentPageModel::refresh()
{
    if (controller_)
        detach(controller_->refresh(), QStringLiteral("refreshing deployments"));
}

void DeploymentPageModel::setFilter(const QString& filter)
{
    // Setting the same filter again emits nothing, which spares the view a needless rebuild of
    // every list.
    if (filter == filter_)
        return;
    filter_ = filter;
    emit changed();
}

void DeploymentPageModel::exportHistory()
{
    // Controller and save function are copied into the lambda, so the export does not reach back
    // into this model or its inputs, which setInputs may replace meanwhile.
    QPointer<DeploymentController> controller = controller_;
    const DeploymentHistorySave save = inputs_.save;
    action([controller, save] { return exportThrough(controller, save); }, QStringLiteral("exporting the deployment history"));
}

void DeploymentPageModel::newDeployment()
{
    if (context_ && controller_)
        detach(showDeploymentDraft(context_, controller_), QStringLiteral("the new-deployment dialog"));
}

void DeploymentPageModel::openConnection(const QString& path)
{
    // An empty path is turned into nullopt, so the dialog never receives an empty string as if it
    // were a project.
    if (context_ && controller_)
        detach(showDeploymentConnection(context_, controller_, path.isEmpty() ? std::nullopt : std::optional(path)),
               QStringLiteral("the deployment connection dialog"));
}

std::optional<PendingDeployment> DeploymentPageModel::pendingOf(const QString& path, int index) const
{
    // Looks at the controller's current snapshot and returns a copy. An unknown project or a
    // position past the end, as after the list has shrunk, gives nullopt, and the callers then do
    // nothing.
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller_ ? controller_->forProject(path) : std::nullopt;
    if (!snapshot || index < 0 || index >= snapshot->pending.size())
        return std::nullopt;
    return snapshot->pending.at(index);
}

void DeploymentPageModel::resume(const QString& path, int index)
{
    const std::optional<PendingDeployment> pending = pendingOf(path, index);
    QPointer<DeploymentController> controller = controller_;
    if (!pending || !controller)
        return;
    action([controller, path, pending] { return resumeDeployment(controller, path, *pending); }, QStringLiteral("resuming a deployment request"));
}

void DeploymentPageModel::closePending(const QString& path, int index)
{
    // The request is fixed before the question is shown, so a list that shifts while the dialog is
    // open cannot change which request gets closed.
    if (const std::optional<PendingDeployment> pending = pendingOf(path, index))
        detach(askToClose(path, *pending), QStringLiteral("closing a deployment request"));
}

QCoro::Task<void> DeploymentPageModel::askToClose(QString path, PendingDeployment pending)
{
    // The page may be destroyed while the dialog waits for its answer, so this pointer is tested
    // before any member is touched again.
    QPointer<DeploymentPageModel> self(this);
    QCoro::Task<QVariant> asking = showProjectDialog(context_, QStringLiteral("DeploymentCloseRequestDialog.qml"), new DeploymentCloseQuestion(),
                                                     {.barrierDismissible = false, .name = QStringLiteral("deployment.pending.close")});
    const QVariant answer = co_await std::move(asking);
    // The order matters: self comes first, because reading controller_ through a destroyed model
    // would be invalid. An answer that does not convert to true leaves the request open.
    if (!self || !answer.toBool() || !controller_)
        co_return;
    // Taken after the answer, since setInputs may have changed the controller while the dialog was
    // open.
    QPointer<DeploymentController> controller = controller_;
    QCoro::Task<void> closing = acting([controller, path, pending] { return closeOn(controller, path, pending); });
    co_await std::move(closing);
}

void DeploymentPageModel::openRecord(const QString& path, qint64 id)
{
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller_ ? controller_->forProject(path) : std::nullopt;
    // Without a catalog there is no history to search, and while the controller is busy a click is
    // ignored rather than queued.
    if (!snapshot || !snapshot->catalog || controller_->busy())
        return;
    for (const DeploymentHistoryRecord& record : snapshot->catalog->history()) {
        if (record.id() != id)
            continue;
        QPointer<DeploymentController> controller = controller_;
        // The record is captured by value, because the one in the loop belongs to the local
        // snapshot, which is gone when this method returns.
        action([controller, path, record] { return openDeploymentRecord(controller, path, record); }, QStringLiteral("opening a deployment record"));
        return;
    }
}

void DeploymentPageModel::back()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (inputs_.onBack)
        inputs_.onBack();
}

QVariant DeploymentCloseQuestion::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 480});
}

QQuickItem* createDeploymentPage(QQuickItem* parent, DeploymentPageInputs inputs)
{
    // Has no parent yet, so it must be deleted by hand if the view cannot be created; afterwards
    // the page owns it and both go together.
    auto* model = new DeploymentPageModel();
    QQuickItem* page = createProjectView(parent, QStringLiteral("DeploymentPage.qml"), {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}});
    if (!page) {
        delete model;
        return nullptr;
    }
    model->setParent(page);
    model->setContext(page);
    // The view already holds the model at this point, so the changed signal at the end of
    // setInputs is what announces the real data.
    model->setInputs(std::move(inputs));
    QPointer<QQuickItem> shown(page);
    QPointer<DeploymentPageModel> owner(model);
    if (vexa_kit::FrameScheduler* frames = vexa_kit::VexaKitServices::of(page).frameScheduler()) {
        // The first refresh waits until a frame is done. By then the page may have been destroyed,
        // hidden or taken out of its window, and in those cases nothing is loaded. Without a frame
        // scheduler no refresh is started here.
        frames->addPostFrameCallback(model, [shown, owner] {
            if (shown && owner && shown->window() && shown->isVisible())
                owner->refresh();
        });
    }
    return page;
}

} // namespace varnel::projects_app
