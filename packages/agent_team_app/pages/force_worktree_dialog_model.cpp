/*
 * Guards a forced clean-up behind a typed word and reports the outcome through answered().
 * confirm() marks the model busy and starts run(), which either closes the model with true or
 * returns it to an editable state with a message. dismiss() gives the false answer.
 */
#include "agent_team_app/pages/force_worktree_dialog_model.h"

#include "agent_team_app/pages/agent_team_failure_text.h"
#include "agent_team_app/pages/agent_team_task_dialog_model.h"
#include "base/async.h"

#include <QPointer>

namespace varnel::agent_team_app {

ForceWorktreeDialogModel::ForceWorktreeDialogModel(QString title, QString path, QList<QString> changes,
                                                   std::function<QCoro::Task<void>()> onConfirm, QObject* parent)
    : QObject(parent), title_(std::move(title)), path_(std::move(path)), changes_(std::move(changes)), onConfirm_(std::move(onConfirm))
{
}

void ForceWorktreeDialogModel::setTyped(const QString& typed)
{
    if (typed_ == typed)
        return;
    typed_ = typed;
    emit stateChanged();
}

QString ForceWorktreeDialogModel::changesText() const { return AgentTeamTaskDialogModel::listedText(changes_); }

QString ForceWorktreeDialogModel::moreChanges() const { return AgentTeamTaskDialogModel::moreText(changes_); }

void ForceWorktreeDialogModel::confirm()
{
    if (!canConfirm() || !onConfirm_)
        return;
    // Set before the task starts, so canConfirm() turns false and a second click cannot start
    // another clean-up.
    busy_ = true;
    message_.reset();
    emit stateChanged();
    detach(run(), QStringLiteral("the forced worktree clean-up"));
}

QCoro::Task<void> ForceWorktreeDialogModel::run()
{
    QPointer<ForceWorktreeDialogModel> self(this);
    std::exception_ptr failure;
    try {
        co_await onConfirm_();
    } catch (...) {
        failure = std::current_exception();
    }
    // The model may have been deleted during the wait, so self is tested before open_ or another
    // member is touched.
    if (!self || !open_)
        co_return;
    if (!failure) {
        // Cleared before the signal, so handlers already see the model as closed.
        open_ = false;
        emit answered(true);
        co_return;
    }
    message_ = dialogFailureText(failure);
    typed_.clear();
    busy_ = false;
    emit stateChanged();
}

bool ForceWorktreeDialogModel::dismiss()
{
    if (busy_)
        return false;
    // A repeated dismissal still returns true but sends no second answer.
    if (open_) {
        open_ = false;
        emit answered(false);
    }
    return true;
}

} // namespace varnel::agent_team_app
