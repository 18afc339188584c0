/*
 * Presents one project's deployment state to QML and starts the actions chosen there. Every getter
 * reads the controller's current snapshots again, so the model keeps no copy that could go stale;
 * `changed` only tells the views to read again. Resuming a request and opening a record go through
 * `showRun`, which reports failures as the action error and shows the run on success. The dialogs
 * and the refresh are detached instead. The factory at the end ties the model's lifetime to its
 * panel.
 */
#include "projects_app/deployment/deployment_project_panel_model.h"

#include "base/async.h"
#include "projects_app/deployment/deployment_connection_dialog.h"
#include "projects_app/deployment/deployment_draft_dialog.h"
#include "projects_app/deployment/deployment_screen_entries.h"
#include "projects_app/views/project_view_factory.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

namespace varnel::projects_app {

namespace {

// Awaited in full before the run is shown; a failure passes on to the action wrapper.
QCoro::Task<void> thenShow(std::function<QCoro::Task<void>()> work, std::function<void()> onShowRun)
{
    // `work` is a by-value parameter, so its captures stay in this coroutine's frame until the
    // awaited task ends.
    QCoro::Task<void> running = work();
    co_await std::move(running);
    if (onShowRun)
        onShowRun();
}

} // namespace

DeploymentProjectPanelModel::DeploymentProjectPanelModel(QObject* parent) : DeploymentActionHost(parent)
{
    QObject::connect(this, &DeploymentActionHost::actionErrorChanged, this, &DeploymentProjectPanelModel::changed);
}

void DeploymentProjectPanelModel::setInputs(DeploymentController* controller, QString projectPath, std::function<void()> onShowRun,
                                            const Clock* clock)
{
    // Inputs can be set again. Without this, a replaced controller would go on triggering
    // `changed`. On the first call the connection is empty and nothing happens.
    QObject::disconnect(watching_);
    controller_ = controller;
    path_ = std::move(projectPath);
    onShowRun_ = std::move(onShowRun);
    // `clock_` is never null, which `cardsOf` and `history` rely on when they dereference it
    // unchecked.
    clock_ = clock ? clock : &SystemClock::instance();
    if (controller)
        watching_ = QObject::connect(controller, &DeploymentController::changed, this, &DeploymentProjectPanelModel::changed);
    emit changed();
}

bool DeploymentProjectPanelModel::connected() const
{
    // `controller_` turns null when the controller is destroyed, and the project then reads as not
    // connected. A snapshot without a configuration counts as not connected too.
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller_ ? controller_->forProject(path_) : std::nullopt;
    return snapshot && snapshot->configuration;
}

QString DeploymentProjectPanelModel::message() const
{
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller_ ? controller_->forProject(path_) : std::nullopt;
    return snapshot && snapshot->message ? *snapshot->message : QStringLiteral("이 앱의 배포 환경이 연결되지 않았어요.");
}

QVariantList DeploymentProjectPanelModel::pending() const
{
    QVariantList list;
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller_ ? controller_->forProject(path_) : std::nullopt;
    // The entries are positions, not requests: three pending requests give 0, 1, 2. `resume` takes
    // such a position and looks it up in the snapshot of that moment.
    for (int index = 0; snapshot && index < snapshot->pending.size(); ++index)
        list.append(index);
    return list;
}

QVariantList DeploymentProjectPanelModel::cardsOf(bool compact) const
{
    QVariantList cards;
    const QList<ProjectDeploymentSnapshot> snapshots = controller_ ? controller_->snapshots() : QList<ProjectDeploymentSnapshot>();
    const DeploymentCardOptions options{.projectPath = path_, .projectScoped = true, .compact = compact};
    // Each environment gets a card even without a controller, because an empty snapshot list still
    // produces one with placeholder texts.
    for (const DeploymentEnvironment environment : allDeploymentEnvironments) {
        cards.append(deploymentCardEntry(deploymentEnvironmentCard(snapshots, environment, options, clock_->now())));
    }
    return cards;
}

QVariantList DeploymentProjectPanelModel::history() const
{
    QVariantList rows;
    if (!controller_)
        return rows;
    // Read once, so all rows of one list agree on whether they are enabled.
    const bool busy = controller_->busy();
    for (const DeploymentHistoryRow& row : deploymentHistoryRows(controller_->snapshots(), path_, QStringLiteral("all"), clock_->now()))
        rows.append(deploymentHistoryEntry(row, !busy));
    return rows;
}

void DeploymentProjectPanelModel::refresh()
{
    if (controller_)
        detach(controller_->refresh(), QStringLiteral("refreshing deployments"));
}

void DeploymentProjectPanelModel::showRun(std::function<QCoro::Task<void>()> work, const QString& what)
{
    // The error text is only ever set here: the wrapper's clearing is kept for the next failure.
    const QString kept = actionError();
    // Copied now, so a later `setInputs` does not change which callback this run ends with.
    const std::function<void()> onShowRun = onShowRun_;
    action([work, onShowRun] { return thenShow(work, onShowRun); }, what);
    // With "A" showing, a start that clears the text gets "A" back, while a new error set during
    // the call stays.
    if (!kept.isEmpty() && actionError().isEmpty())
        setActionError(kept);
}

void DeploymentProjectPanelModel::resume(int index)
{
    // The index may come from an older list, so it is checked against the current one: with two
    // requests left, index 2 does nothing.
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller_ ? controller_->forProject(path_) : std::nullopt;
    if (!snapshot || index < 0 || index >= snapshot->pending.size() || controller_->busy())
        return;
    QPointer<DeploymentController> controller = controller_;
    // The request is copied out because the snapshot is a local, while the work may still need it
    // after this method returns.
    const PendingDeployment pending = snapshot->pending.at(index);
    const QString path = path_;
    showRun([controller, path, pending] { return resumeDeployment(controller, path, pending); }, QStringLiteral("resuming a deployment request"));
}

void DeploymentProjectPanelModel::openRecord(qint64 id)
{
    const std::optional<ProjectDeploymentSnapshot> snapshot = controller_ ? controller_->forProject(path_) : std::nullopt;
    if (!snapshot || !snapshot->catalog || controller_->busy())
        return;
    // The id is searched in the current history, and an id no longer there does nothing. The
    // lambda copies the record, since the loop variable only refers into the snapshot.
    for (const DeploymentHistoryRecord& record : snapshot->catalog->history()) {
        if (record.id() != id)
            continue;
        QPointer<DeploymentController> controller = controller_;
        const QString path = path_;
        showRun([controller, path, record] { return openDeploymentRecord(controller, path, record); }, QStringLiteral("opening a deployment record"));
        return;
    }
}

void DeploymentProjectPanelModel::newDeployment()
{
    if (context_ && controller_ && !controller_->busy())
        detach(showDeploymentDraft(context_, controller_, path_, onShowRun_), QStringLiteral("the new-deployment dialog"));
}

void DeploymentProjectPanelModel::openConnection()
{
    // Unlike `newDeployment`, this also opens while the controller is busy.
    if (context_ && controller_)
        detach(showDeploymentConnection(context_, controller_, path_), QStringLiteral("the deployment connection dialog"));
}

QQuickItem* createProjectDeploymentPanel(QQuickItem* parent, DeploymentController* controller, QString projectPath,
                                         std::function<void()> onShowRun, bool compact)
{
    // The model has no parent until the view exists, so the failure path below must delete it by
    // hand.
    auto* model = new DeploymentProjectPanelModel();
    QQuickItem* panel = createProjectView(parent, compact ? QStringLiteral("ProjectDeploymentCards.qml") : QStringLiteral("ProjectDeploymentPanel.qml"),
                                          {{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}});
    if (!panel) {
        delete model;
        return nullptr;
    }
    // From here the panel owns the model and deletes it with itself.
    model->setParent(panel);
    model->setContext(panel);
    // The view was created against a model without inputs; the `changed` sent from here makes it
    // read the real values.
    model->setInputs(controller, std::move(projectPath), std::move(onShowRun));
    QPointer<QQuickItem> shown(panel);
    QPointer<DeploymentProjectPanelModel> owner(model);
    vexa_kit::FrameScheduler* frames = compact ? nullptr : vexa_kit::VexaKitServices::of(panel).frameScheduler();
    if (frames) {
        // The callback runs later, when the panel or the model may be gone, hence the guarded
        // pointers. A panel that is hidden or has no window by then does not refresh.
        frames->addPostFrameCallback(model, [shown, owner] {
            if (shown && owner && shown->window() && shown->isVisible())
                owner->refresh();
        });
    }
    return panel;
}

} // namespace varnel::projects_app
