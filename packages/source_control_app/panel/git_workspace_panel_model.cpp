/*
 * Joins the git controller's state, the last status and the unsaved count into what the panel
 * shows, and turns commit, push and stage presses into controller tasks. A new controller, its
 * changed signal, a new status and a new unsaved count all end in update(), which pushes derived
 * values into panel_ and then emits changed. The getters read the controller afresh on each call,
 * so no copy of its snapshot is kept here that could go stale.
 */
#include "source_control_app/panel/git_workspace_panel_model.h"

#include "base/async.h"

namespace varnel::source_control_app {

GitWorkspacePanelModel::GitWorkspacePanelModel(QObject* parent) : QObject(parent)
{
    // Only the text and whether it composes reach the panel. A moved cursor or selection does not:
    // the field moves them itself when it is switched off for a write, and a change told then would
    // come back into that switch while it is being made.
    connect(&message_, &vexa_kit::TextEditingController::valueChanged, this, [this] {
        // The told pair holds what was last announced. Both are stored before the emit, so a slot
        // that touches the message again is compared with the new values and not the old ones.
        if (message_.text() == toldText_ && message_.composing() == toldComposing_)
            return;
        toldText_ = message_.text();
        toldComposing_ = message_.composing();
        emit changed();
    });
    update();
}

GitWorkspacePanelModel::~GitWorkspacePanelModel()
{
    // A commit still running must not reach back into a panel that went away.
    lifetime_.end();
}

void GitWorkspacePanelModel::setController(GitWorkspaceController* controller)
{
    if (controller == controller_)
        return;
    // Otherwise the earlier controller would go on calling update() for a panel that has moved to
    // another. On the first call the connection is empty and this does nothing.
    disconnect(controllerChanged_);
    controller_ = controller;
    if (controller_)
        controllerChanged_ = connect(controller_, &GitWorkspaceController::changed, this, &GitWorkspacePanelModel::update);
    update();
}

void GitWorkspacePanelModel::setCallbacks(SourceControlPanelCallbacks callbacks)
{
    callbacks_ = callbacks;
    panel_.setCallbacks(std::move(callbacks));
}

void GitWorkspacePanelModel::setStatus(std::optional<workspace::GitStatus> status)
{
    // Copied before the move below: gitPartShown() reads this one, while the panel makes its rows
    // from its own.
    status_ = status;
    panel_.setStatus(std::move(status));
    update();
}

void GitWorkspacePanelModel::setSelectedPath(std::optional<QString> path) { panel_.setSelectedPath(std::move(path)); }

void GitWorkspacePanelModel::setUnsavedCount(int count)
{
    if (count == unsaved_)
        return;
    unsaved_ = count;
    update();
}

bool GitWorkspacePanelModel::actionsAllowed() const
{
    // The one gate for staging, committing and pushing. It is closed while a write or refresh
    // runs, so the panel starts no second operation on top of it.
    return controller_ && !controller_->writing() && !controller_->refreshing() && !controller_->failure()
        && controller_->snapshot().has_value();
}

QList<QString> GitWorkspacePanelModel::staged() const
{
    if (!controller_ || !controller_->snapshot())
        return {};
    return controller_->snapshot()->staged;
}

bool GitWorkspacePanelModel::gitPartShown() const
{
    // Null for an unread status, for no repository and for an unavailable git, so the git part
    // stays hidden in all three.
    const auto* changes = status_ ? std::get_if<workspace::GitStatusChanges>(&*status_) : nullptr;
    if (!changes)
        return false;
    // An empty list is not enough to hide it: a clean tree with 2 unsaved documents still shows
    // the part, and with it their note.
    return !changes->entries.isEmpty() || !staged().isEmpty() || (controller_ && controller_->failure()) || unsaved_ > 0;
}

bool GitWorkspacePanelModel::messageEnabled() const { return !controller_ || !controller_->writing(); }

bool GitWorkspacePanelModel::canCommit() const
{
    // actionsAllowed() has to come first, since it proves the controller and snapshot that the
    // last term dereferences. A message of spaces alone trims to nothing and does not count.
    return actionsAllowed() && !composing() && !staged().isEmpty() && !message().trimmed().isEmpty()
        && !controller_->snapshot()->unmerged;
}

QString GitWorkspacePanelModel::stagedCountText() const
{
    // Tested before the snapshot, so a failed read shows neither as still checking nor as an old
    // count.
    if (controller_ && controller_->failure())
        return QStringLiteral("스테이지 상태를 확인하지 못했어요");
    if (!controller_ || !controller_->snapshot())
        return QStringLiteral("스테이지를 확인하는 중…");
    return QStringLiteral("스테이지 %1개").arg(controller_->snapshot()->staged.size());
}

bool GitWorkspacePanelModel::showsPush() const
{
    if (!controller_ || !controller_->snapshot())
        return false;
    const GitWorkspaceSnapshot& snapshot = *controller_->snapshot();
    // Decides only whether the button is shown. canPush() decides whether it works, so during a
    // write it can be visible yet disabled.
    return snapshot.head.has_value() && snapshot.pushTarget.has_value();
}

QString GitWorkspacePanelModel::readFailureText() const
{
    return controller_ && controller_->failure() ? gitFailureMessage(*controller_->failure()) : QString();
}

QString GitWorkspacePanelModel::unsavedText() const
{
    return unsaved_ > 0 ? QStringLiteral("저장하지 않은 편집 %1개는 포함되지 않아요.").arg(unsaved_) : QString();
}

void GitWorkspacePanelModel::update()
{
    const bool writing = controller_ && controller_->writing();
    const bool refreshing = controller_ && controller_->refreshing();
    // A write counts as refreshing too, which keeps the panel's refresh button disabled until it
    // ends.
    panel_.setRefreshing(writing || refreshing);
    const QList<QString> paths = staged();
    panel_.setStaged(QSet<QString>(paths.begin(), paths.end()));
    panel_.setHasComposer(gitPartShown());
    if (actionsAllowed()) {
        // Captures a copy of the QPointer, not this, so a press after the controller was destroyed
        // finds null and does nothing.
        panel_.setToggleStage([controller = controller_](QString path) {
            if (controller)
                detach(controller->stage(std::move(path)), QStringLiteral("staging a path"));
        });
    } else {
        panel_.setToggleStage({});
    }
    emit changed();
}

QCoro::Task<void> GitWorkspacePanelModel::commitMessage()
{
    if (!canCommit())
        co_return;
    // The guard and the text are taken before the await, because the panel may be gone when the
    // task resumes.
    const LifetimeGuard guard = lifetime_.guard();
    const QString text = message();
    const bool committed = co_await controller_->commit(text);
    // guard.alive() must be asked first: message() reads a member, which is gone if the panel is.
    // A text changed from "fix" to "fix b" meanwhile differs from the copy and stays.
    if (!guard.alive() || !committed || message() != text)
        co_return;
    message_.clear();
}

void GitWorkspacePanelModel::commit() { detach(commitMessage(), QStringLiteral("committing")); }

void GitWorkspacePanelModel::push()
{
    if (canPush())
        detach(controller_->push(), QStringLiteral("pushing"));
}

} // namespace varnel::source_control_app
