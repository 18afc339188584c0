/*
 * Keeps what the toast shows in step with the controller's notice and carries out its buttons.
 * Each change of the controller or the text scale runs update(), which rebuilds the content and
 * emits the one signal that all properties share. A button comes back as a key, is checked again,
 * and goes either to the controller or through a guarded desktop call. Only the desktop calls set
 * the busy flag and the error line here; git failures arrive as a new notice or as the
 * controller's own failure.
 */
#include "source_control_app/notice/git_write_notice_model.h"

#include "base/async.h"

#include <QVariantMap>

namespace varnel::source_control_app {

GitWriteNoticeModel::GitWriteNoticeModel(QObject* parent) : QObject(parent), platform_(desktopGitNoticePlatform()) {}

// Ends the lifetime before the members go, so a runGuarded still on the stack sees that the model
// is gone and touches none of them.
GitWriteNoticeModel::~GitWriteNoticeModel() { lifetime_.end(); }

void GitWriteNoticeModel::setController(GitWorkspaceController* controller)
{
    if (controller == controller_)
        return;
    // Without this the former controller would go on triggering updates. On the first call the
    // connection is still empty and disconnecting it does nothing.
    disconnect(controllerChanged_);
    controller_ = controller;
    if (controller_)
        controllerChanged_ = connect(controller_, &GitWorkspaceController::changed, this, &GitWriteNoticeModel::update);
    update();
}

void GitWriteNoticeModel::setPlatform(GitNoticePlatform platform) { platform_ = std::move(platform); }

void GitWriteNoticeModel::setTextScale(double scale)
{
    // Setting the same value emits nothing, so a binding that writes the scale back cannot loop.
    if (scale == textScale_)
        return;
    textScale_ = scale;
    update();
}

void GitWriteNoticeModel::update()
{
    const std::optional<GitWriteNotice> notice = controller_ ? controller_->notice() : std::nullopt;
    // The error line belongs to one notice and goes when a different one arrives. An update with
    // an equal notice, such as after a text scale change, keeps it.
    if (notice != shownNotice_) {
        shownNotice_ = notice;
        error_.reset();
    }
    // Rebuilt even for the same notice, since a failed read turns retry into refresh and large
    // text shortens a label. A notice here implies a controller, so the pointer needs no test of
    // its own.
    content_ = notice ? std::optional(gitWriteNoticeContentOf(*notice, controller_->failure().has_value(),
                                                              gitNoticeLargeText(textScale_)))
                      : std::nullopt;
    // Emitted even when the content is the same, because the enabled state of the buttons also
    // follows the controller's writing and refreshing.
    emit changed();
}

QString GitWriteNoticeModel::detail() const
{
    if (!content_)
        return {};
    return error_ ? content_->detail + QLatin1Char('\n') + *error_ : content_->detail;
}

bool GitWriteNoticeModel::actionEnabled(const GitNoticeAction& action) const
{
    if (busy_ || !controller_ || controller_->writing() || controller_->refreshing())
        return false;
    if (action.kind != GitNoticeActionKind::push)
        return true;
    // Pushing after a commit also needs a push target, and no failure held by the controller.
    const auto* committed = shownNotice_ ? std::get_if<GitCommitted>(&*shownNotice_) : nullptr;
    return committed && committed->snapshot.pushTarget && !controller_->failure();
}

QVariantList GitWriteNoticeModel::actions() const
{
    QVariantList list;
    if (!content_)
        return list;
    for (const GitNoticeAction& action : content_->actions) {
        list.append(QVariantMap{{QStringLiteral("key"), action.key},
                                {QStringLiteral("label"), action.label},
                                {QStringLiteral("quiet"), action.quiet},
                                {QStringLiteral("enabled"), actionEnabled(action)}});
    }
    return list;
}

void GitWriteNoticeModel::trigger(const QString& key)
{
    if (!content_ || !controller_ || !shownNotice_)
        return;
    const auto found = std::find_if(content_->actions.cbegin(), content_->actions.cend(),
                                    [&key](const GitNoticeAction& action) { return action.key == key; });
    // The view may send a key from an older list, so both the key's presence and its enabled state
    // are tested at the moment of the click.
    if (found == content_->actions.cend() || !actionEnabled(*found))
        return;
    // A copy, because the calls below can lead to update(), which replaces the shown notice while
    // its snapshot is still being used.
    const GitWriteNotice notice = *shownNotice_;
    switch (found->kind) {
    case GitNoticeActionKind::close: controller_->dismiss(); return;
    case GitNoticeActionKind::refresh: detach(controller_->refresh(), QStringLiteral("refreshing from the git notice")); return;
    case GitNoticeActionKind::push:
        detach(controller_->push(std::get<GitCommitted>(notice).snapshot), QStringLiteral("pushing from the git notice"));
        return;
    case GitNoticeActionKind::retry:
        // Passes the snapshot of the failed push, not a fresh one, so the retry covers just what
        // the person saw.
        detach(controller_->push(std::get<GitWriteProblem>(notice).pushSnapshot), QStringLiteral("pushing again"));
        return;
    case GitNoticeActionKind::remote: {
        const QUrl address = *std::get<GitPushed>(notice).snapshot.pushTarget->githubUri();
        // A platform function that was not set makes the action return false and shows the error
        // line, where calling it would throw.
        runGuarded([this, address] { return platform_.openUrl && platform_.openUrl(address); });
        return;
    }
    case GitNoticeActionKind::copy: {
        const QString command = gitNoticeCommandOf(std::get<GitWriteProblem>(notice));
        runGuarded([this, command] { return platform_.copyText && platform_.copyText(command); });
        return;
    }
    }
}

void GitWriteNoticeModel::dismiss()
{
    if (controller_)
        controller_->dismiss();
}

void GitWriteNoticeModel::runGuarded(const std::function<bool()>& action)
{
    if (busy_)
        return;
    // Taken before the first signal and the action, since either can run code that destroys this
    // model.
    const LifetimeGuard guard = lifetime_.guard();
    const std::optional<GitWriteNotice> started = shownNotice_;
    busy_ = true;
    error_.reset();
    emit changed();
    bool done = false;
    try {
        done = action();
    } catch (const std::exception&) {
        done = false;
    }
    // The platform may run the event loop (a browser launch), and the view may go with it.
    if (!guard.alive())
        return;
    // Asks the controller for its current notice: if another has replaced the one that was
    // clicked, the failure is dropped and not shown under an unrelated message.
    if (!done && controller_ && controller_->notice() == started)
        error_ = QStringLiteral("동작을 완료하지 못했어요. 다시 시도해 주세요.");
    busy_ = false;
    emit changed();
}

} // namespace varnel::source_control_app
