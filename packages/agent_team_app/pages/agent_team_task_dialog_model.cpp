/*
 * Drives the rename or clean-up dialog of one task. `confirm()` awaits the given callback: success
 * closes the dialog, failure shows a message, and `WorktreeHasChanges` also fills `changes_`,
 * which unlocks `preserve()` and `force()`. A backup that returns a reference keeps the dialog
 * open to show the restore command. `busy_` admits one confirm or backup at a time and blocks
 * dismissal meanwhile. The coroutines hold the model weakly and check it after each wait, since it
 * may be deleted in between.
 */
#include "agent_team_app/pages/agent_team_task_dialog_model.h"

#include "agent_team_app/pages/agent_team_failure_text.h"
#include "agent_team_app/pages/force_worktree_dialog_model.h"
#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "base/async.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnel::agent_team_app {

// `name_` is read from `task_`, as the parameter has been moved from by then; `task_` therefore
// has to be declared before `name_`.
AgentTeamTaskDialogModel::AgentTeamTaskDialogModel(TeamTaskSnapshot task, Confirm onConfirm, Force onForce, Preserve onPreserve,
                                                   bool rename, QObject* parent)
    : QObject(parent), task_(std::move(task)), onConfirm_(std::move(onConfirm)), onForce_(std::move(onForce)),
      onPreserve_(std::move(onPreserve)), rename_(rename), name_(task_.spec.title)
{
}

void AgentTeamTaskDialogModel::setName(const QString& name)
{
    // An unchanged name sends no signal, which keeps a bound text field from echoing its own edit
    // back.
    if (name_ == name)
        return;
    name_ = name;
    emit stateChanged();
}

QString AgentTeamTaskDialogModel::title() const
{
    // A finished backup outranks both ordinary titles.
    if (backupRef_)
        return QStringLiteral("변경 내용을 보관하고 정리했습니다");
    return rename_ ? QStringLiteral("작업 이름 변경") : QStringLiteral("작업을 정리할까요?");
}

// Empty for a rename, two lines for a task without a worktree, and four with one, starting with
// its path.
QStringList AgentTeamTaskDialogModel::explanation() const
{
    if (rename_)
        return {};
    QStringList lines;
    if (!task_.worktreePath) {
        lines.append(QStringLiteral("작업 목록에서 이 항목을 삭제합니다."));
    } else {
        lines.append(*task_.worktreePath);
        lines.append(QStringLiteral("워크트리 폴더와 작업 목록 항목을 삭제합니다. 브랜치와 커밋은 유지됩니다."));
        lines.append(QStringLiteral("남은 변경이 있으면 파일 목록을 확인하고 보관하거나 삭제할 수 있습니다."));
    }
    lines.append(QStringLiteral("저장된 이력과 체크포인트는 작업 이력에서 계속 볼 수 있습니다."));
    return lines;
}

QString AgentTeamTaskDialogModel::listedText(const QList<QString>& lines)
{
    return QStringList(lines.mid(0, listedChanges)).join(QLatin1Char('\n'));
}

// Counts what `listedText` leaves out: three lines beyond `listedChanges` give a count of 3, and
// exactly `listedChanges` lines give no text.
QString AgentTeamTaskDialogModel::moreText(const QList<QString>& lines)
{
    if (lines.size() <= listedChanges)
        return {};
    return QStringLiteral("외 %1개 항목").arg(lines.size() - listedChanges);
}

QString AgentTeamTaskDialogModel::changesText() const { return changes_ ? listedText(*changes_) : QString(); }

QString AgentTeamTaskDialogModel::moreChanges() const { return changes_ ? moreText(*changes_) : QString(); }

QString AgentTeamTaskDialogModel::confirmLabel() const
{
    if (busy_)
        return QStringLiteral("처리 중…");
    return rename_ ? QStringLiteral("저장") : QStringLiteral("정리");
}

QStringList AgentTeamTaskDialogModel::backupLines() const
{
    if (!backupRef_)
        return {};
    return {QStringLiteral("커밋하지 않은 변경과 새 파일(무시된 파일 포함)을 원본 저장소의 Git에 보관했습니다."),
            QStringLiteral("브랜치: ") + task_.branch.value_or(QStringLiteral("기존 작업 브랜치")),
            QStringLiteral("기존 작업 브랜치에서 새 워크트리를 만든 뒤 아래 명령으로 복원할 수 있습니다.")};
}

QString AgentTeamTaskDialogModel::restoreCommand() const
{
    // `--index` also restores what was staged as staged, and `apply`, unlike `pop`, keeps the
    // stash entry.
    return backupRef_ ? QStringLiteral("git stash apply --index ") + *backupRef_ : QString();
}

void AgentTeamTaskDialogModel::confirm()
{
    if (busy_)
        return;
    const QString trimmed = name_.trimmed();
    // Only a rename needs a name; a clean-up passes it along unchecked.
    if (rename_ && trimmed.isEmpty()) {
        message_ = QStringLiteral("작업 이름을 입력해 주세요.");
        emit stateChanged();
        return;
    }
    // Set before the coroutine starts, so a second press returns early. Clearing `changes_` also
    // withdraws the backup and force choices until this attempt reports changes again.
    busy_ = true;
    message_.reset();
    changes_.reset();
    emit stateChanged();
    detach(runConfirm(trimmed), QStringLiteral("the task dialog's confirm"));
}

QCoro::Task<void> AgentTeamTaskDialogModel::runConfirm(QString name)
{
    QPointer<AgentTeamTaskDialogModel> self(this);
    std::exception_ptr failure;
    try {
        co_await onConfirm_(name);
    } catch (...) {
        failure = std::current_exception();
    }
    // If the dialog was closed during the wait, the outcome is no longer shown, though the
    // callback has already run to its end.
    if (!self || !open_)
        co_return;
    if (!failure) {
        close();
        co_return;
    }
    message_ = dialogFailureText(failure);
    try {
        // Rethrown only to sort it by type: changes left in the worktree bring their file list,
        // any other failure keeps just the message.
        std::rethrow_exception(failure);
    } catch (const WorktreeHasChanges& changes) {
        changes_ = changes.lines();
    } catch (...) {
    }
    busy_ = false;
    emit stateChanged();
}

void AgentTeamTaskDialogModel::preserve()
{
    // `changes_` is the gate: a backup is possible only after a confirm was refused because of
    // changes. It stays filled while the backup runs, so a failed one can be tried again.
    if (busy_ || !onPreserve_ || !changes_)
        return;
    busy_ = true;
    message_.reset();
    emit stateChanged();
    detach(runPreserve(), QStringLiteral("the task dialog's backup"));
}

QCoro::Task<void> AgentTeamTaskDialogModel::runPreserve()
{
    QPointer<AgentTeamTaskDialogModel> self(this);
    std::optional<QString> reference;
    std::exception_ptr failure;
    try {
        reference = co_await onPreserve_();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !open_)
        co_return;
    if (failure) {
        message_ = dialogFailureText(failure);
    } else if (!reference) {
        // No reference means there is nothing to restore, so the dialog ends like a plain
        // clean-up.
        close();
        co_return;
    } else {
        backupRef_ = reference;
        // With the list cleared, neither a second backup nor a forced clean-up can start after a
        // successful backup.
        changes_.reset();
    }
    busy_ = false;
    emit stateChanged();
}

void AgentTeamTaskDialogModel::force()
{
    // `busy_` is checked but not set here, so the task dialog itself can still be dismissed while
    // the second one is up.
    if (busy_ || !changes_ || !onForce_ || !task_.worktreePath || !showForce_)
        return;
    detach(runForce(), QStringLiteral("the task dialog's forced clean-up"));
}

QCoro::Task<void> AgentTeamTaskDialogModel::runForce()
{
    QPointer<AgentTeamTaskDialogModel> self(this);
    auto* barrier = new ForceWorktreeDialogModel(task_.spec.title, *task_.worktreePath, *changes_, onForce_, this);
    // False leaves this dialog as it was, with the changes listed and both choices still open.
    const bool done = co_await showForce_(barrier);
    if (!self)
        co_return;
    if (done && open_)
        close();
}

// Tells the caller whether the dialog closed; false means an operation is still running and the
// dialog has to stay.
bool AgentTeamTaskDialogModel::dismiss()
{
    if (busy_)
        return false;
    close();
    return true;
}

void AgentTeamTaskDialogModel::copyRestoreCommand() const
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(restoreCommand());
}

void AgentTeamTaskDialogModel::close()
{
    if (!open_)
        return;
    // Cleared before the signal, so a handler that calls back into `close()` does not emit it
    // twice.
    open_ = false;
    emit closeRequested();
}

} // namespace varnel::agent_team_app
