// The task dialog and the force-worktree dialog without a window: rename and clean-up, the turn to
// backup and forced clean-up on a worktree with changes (a real git worktree), the list of changes,
// the typed confirmation, and what happens while an action runs.
#include "agent_team_app/pages/agent_team_task_dialog_model.h"

#include "agent_team_app/pages/force_worktree_dialog_model.h"
#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "agent_team_app/tests/pages/team_screens_fixture.h"
#include "base/completer.h"
#include "base/failures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

namespace varnel::agent_team_app {
namespace {

using testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// A task in review titled "로그인 고치기". Leaving out the worktree makes its clean-up a deletion of the
// record alone, and leaving out the branch exercises the fallback text in the backup view.
TeamTaskSnapshot taskWith(std::optional<QString> worktree, std::optional<QString> branch = std::nullopt)
{
    TeamTaskSnapshot task;
    task.id = QStringLiteral("task-1");
    task.spec = TeamBench::spec(QStringLiteral("로그인 고치기"), QStringLiteral("p"));
    task.status = TeamTaskStatus::review;
    task.worktreePath = std::move(worktree);
    task.branch = std::move(branch);
    return task;
}

QList<QString> changedFiles(int count)
{
    QList<QString> lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("?? file-%1.txt").arg(i));
    return lines;
}

// Refuses every removal with these changes until `refusals` is used up.
AgentTeamTaskDialogModel::Confirm refusing(QList<QString> lines, int* calls)
{
    // The counter goes up before the throw, so refused attempts count too, and it must outlive the
    // dialog. The co_return after the throw is never reached, but it makes the lambda a coroutine:
    // the exception then arrives through the awaited task instead of escaping from the call
    // itself.
    return [lines, calls](QString) -> QCoro::Task<void> {
        ++*calls;
        throw WorktreeHasChanges(lines);
        co_return;
    };
}

TEST(AgentTeamTaskDialogModel, ABlankNameIsRefusedWithoutCallingTheController)
{
    int calls = 0;
    QString renamedTo;
    // The callbacks are, in order, the confirm action, the forced clean-up and the backup, and the
    // final true selects the rename form. Renaming uses only the first, so the other two stay
    // empty.
    AgentTeamTaskDialogModel dialog(taskWith(QStringLiteral("/w/t")), [&](QString name) -> QCoro::Task<void> {
        ++calls;
        renamedTo = name;
        co_return;
    }, {}, {}, true);
    EXPECT_EQ(dialog.title(), QStringLiteral("작업 이름 변경"));
    EXPECT_EQ(dialog.name(), QStringLiteral("로그인 고치기"));
    EXPECT_EQ(dialog.confirmLabel(), QStringLiteral("저장"));
    // Three spaces trim to nothing, so confirm() stops with a message before the dialog becomes
    // busy or the callback runs.
    dialog.setName(QStringLiteral("   "));
    dialog.confirm();
    EXPECT_EQ(dialog.message(), QStringLiteral("작업 이름을 입력해 주세요."));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(dialog.busy());

    QSignalSpy closes(&dialog, &AgentTeamTaskDialogModel::closeRequested);
    // The callback receives the trimmed name, "새 이름", and the message left by the blank attempt is
    // cleared.
    dialog.setName(QStringLiteral("  새 이름 "));
    dialog.confirm();
    ASSERT_TRUE(pumpUntil([&] { return closes.count() == 1; }));
    EXPECT_EQ(renamedTo, QStringLiteral("새 이름"));
    EXPECT_EQ(dialog.message(), QString());
}

TEST(AgentTeamTaskDialogModel, WithoutAWorktreeOnlyTheRecordIsDeletedAndNeverBackedUpOrForced)
{
    int calls = 0;
    bool forceShown = false;
    // The confirm action refuses with one changed file, the case that would offer backup and force
    // if the task had a worktree.
    AgentTeamTaskDialogModel dialog(taskWith(std::nullopt), refusing(changedFiles(1), &calls),
                                    [] () -> QCoro::Task<void> { co_return; },
                                    [] () -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, false);
    // Would agree to the forced clean-up at once, so forceShown staying false means that the
    // barrier was never opened.
    dialog.setShowForce([&](ForceWorktreeDialogModel*) -> QCoro::Task<bool> {
        forceShown = true;
        co_return true;
    });
    EXPECT_EQ(dialog.title(), QStringLiteral("작업을 정리할까요?"));
    EXPECT_EQ(dialog.explanation(), (QStringList{QStringLiteral("작업 목록에서 이 항목을 삭제합니다."),
                                                 QStringLiteral("저장된 이력과 체크포인트는 작업 이력에서 계속 볼 수 있습니다.")}));
    EXPECT_EQ(dialog.confirmLabel(), QStringLiteral("정리"));
    EXPECT_FALSE(dialog.showBackup());
    EXPECT_FALSE(dialog.showForce());
    // Even a refusal that names changes cannot be forced without a worktree to remove.
    dialog.confirm();
    ASSERT_TRUE(pumpUntil([&] { return !dialog.busy(); }));
    dialog.force();
    // force() may do its work later in the event loop, so pending events run before the flag is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(forceShown);
}

TEST(AgentTeamTaskDialogModel, OnlyTwelveChangedFilesAreListed)
{
    // For each number of changed files, the number of lines listed and the text for the rest.
    struct Case {
        int files;
        int lines;
        QString more;
    };
    // 13 files list 12 and leave 13 - 12 = 1 for "외 1개 항목". Exactly 12 is the boundary, where
    // nothing is left over and the text stays empty.
    for (const Case& c : {Case{13, 12, QStringLiteral("외 1개 항목")}, Case{12, 12, QString()}, Case{1, 1, QString()}}) {
        int calls = 0;
        AgentTeamTaskDialogModel dialog(taskWith(QStringLiteral("/w/t")), refusing(changedFiles(c.files), &calls), [] () -> QCoro::Task<void> { co_return; },
                                        [] () -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, false);
        dialog.confirm();
        ASSERT_TRUE(pumpUntil([&] { return !dialog.busy(); }));
        EXPECT_EQ(dialog.changesText().split(QLatin1Char('\n')).size(), c.lines) << c.files;
        EXPECT_EQ(dialog.moreChanges(), c.more) << c.files;
        // The barrier gets the full list and must shorten it in the same way as the dialog. Its
        // action is empty because the barrier is only read here.
        ForceWorktreeDialogModel barrier(QStringLiteral("t"), QStringLiteral("/w/t"), changedFiles(c.files), {});
        EXPECT_EQ(barrier.changesText(), dialog.changesText());
        EXPECT_EQ(barrier.moreChanges(), c.more);
    }
}

TEST(AgentTeamTaskDialogModel, ABackupWithoutAReferenceClosesAndOneWithAReferenceShowsTheCommand)
{
    // Runs the same steps twice: first the backup completes with no reference, then with one.
    for (const std::optional<QString>& reference : {std::optional<QString>(), std::optional(QStringLiteral("refs/varnel/worktree-backups/1"))}) {
        int calls = 0;
        Completer<std::optional<QString>> backup;
        AgentTeamTaskDialogModel dialog(taskWith(QStringLiteral("/w/t")), refusing(changedFiles(2), &calls), [] () -> QCoro::Task<void> { co_return; },
                                        [&backup] { return backup.future(); }, false);
        QSignalSpy closes(&dialog, &AgentTeamTaskDialogModel::closeRequested);
        // Before a refusal has named the changes there is nothing to back up, so this call must
        // leave the dialog idle.
        dialog.preserve();
        EXPECT_FALSE(dialog.busy()) << "no backup before a refusal named the changes";
        dialog.confirm();
        ASSERT_TRUE(pumpUntil([&] { return !dialog.busy(); }));
        EXPECT_EQ(dialog.message(), WorktreeHasChanges::message());
        EXPECT_TRUE(dialog.showBackupNote());
        // The completer holds the backup open, which makes the busy label observable before the
        // test supplies the result.
        dialog.preserve();
        EXPECT_EQ(dialog.backupLabel(), QStringLiteral("보관 중…"));
        backup.complete(reference);
        // The two outcomes end differently, by asking to close or by going idle in the backup
        // view, so either one ends the wait.
        ASSERT_TRUE(pumpUntil([&] { return !dialog.busy() || closes.count() > 0; }));
        if (!reference) {
            EXPECT_EQ(closes.count(), 1);
            EXPECT_FALSE(dialog.backupView());
            continue;
        }
        EXPECT_EQ(closes.count(), 0);
        ASSERT_TRUE(dialog.backupView());
        EXPECT_EQ(dialog.title(), QStringLiteral("변경 내용을 보관하고 정리했습니다"));
        // The task was made without a branch, so the second line falls back to a general wording.
        // value(1) gives an empty string if the line is missing, which fails the check instead of
        // reading out of range.
        EXPECT_EQ(dialog.backupLines().value(1), QStringLiteral("브랜치: 기존 작업 브랜치"));
        // The command is the fixed "git stash apply --index " followed by the reference the backup
        // returned.
        EXPECT_EQ(dialog.restoreCommand(), QStringLiteral("git stash apply --index refs/varnel/worktree-backups/1"));
        EXPECT_FALSE(dialog.hasChanges());
        dialog.copyRestoreCommand();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog.restoreCommand());
    }
}

TEST(AgentTeamTaskDialogModel, NothingDismissesTheDialogsWhileAnActionRuns)
{
    // The action stays pending until the test fails it, so everything up to that point is checked
    // while the dialog is busy.
    Completer<> held;
    AgentTeamTaskDialogModel dialog(taskWith(QStringLiteral("/w/t")), [&](QString) { return held.future(); }, {}, {}, false);
    QSignalSpy closes(&dialog, &AgentTeamTaskDialogModel::closeRequested);
    dialog.confirm();
    ASSERT_TRUE(dialog.busy());
    EXPECT_EQ(dialog.confirmLabel(), QStringLiteral("처리 중…"));
    EXPECT_FALSE(dialog.dismiss());
    // A second confirm during the action must neither close the dialog nor end the wait.
    dialog.confirm();
    EXPECT_EQ(closes.count(), 0);
    // A failure frees the dialog again: it shows the error's own text, without a "Bad state: "
    // prefix, and can be dismissed from then on.
    held.fail(std::make_exception_ptr(StateError(QStringLiteral("작업을 정리하고 있습니다."))));
    ASSERT_TRUE(pumpUntil([&] { return !dialog.busy(); }));
    EXPECT_EQ(dialog.message(), QStringLiteral("작업을 정리하고 있습니다."));
    EXPECT_TRUE(dialog.dismiss());
    EXPECT_EQ(closes.count(), 1);

    Completer<> forcing;
    ForceWorktreeDialogModel barrier(QStringLiteral("t"), QStringLiteral("/w/t"), changedFiles(1), [&] { return forcing.future(); });
    QSignalSpy answers(&barrier, &ForceWorktreeDialogModel::answered);
    // The word has to be typed first, since confirm() depends on it.
    barrier.setTyped(QStringLiteral("삭제"));
    barrier.confirm();
    ASSERT_TRUE(barrier.busy());
    EXPECT_EQ(barrier.confirmLabel(), QStringLiteral("정리 중…"));
    EXPECT_FALSE(barrier.dismiss());
    EXPECT_EQ(answers.count(), 0);
    forcing.complete();
    ASSERT_TRUE(pumpUntil([&] { return answers.count() == 1; }));
    // The first argument of the signal is the answer, and true means that the forced clean-up was
    // carried out.
    EXPECT_TRUE(answers.first().first().toBool());
}

TEST(ForceWorktreeDialogModel, OnlyTheTrimmedWordEnablesItAndAFailureEmptiesTheField)
{
    struct Case {
        QString typed;
        bool enabled;
    };
    // The action fails every time, so the barrier can be seen after a failure. As above, the
    // co_return only turns the lambda into a coroutine.
    ForceWorktreeDialogModel barrier(QStringLiteral("t"), QStringLiteral("/w/t"), changedFiles(1), [] () -> QCoro::Task<void> {
        throw InvalidArgumentError(QStringLiteral("path"), QStringLiteral("/w/t"), QStringLiteral("지울 수 없습니다"));
        co_return;
    });
    // Only surrounding spaces are ignored: " 삭제 " passes, while a longer word, an empty field and
    // a space inside the word do not.
    for (const Case& c : {Case{QStringLiteral(" 삭제 "), true}, Case{QStringLiteral("삭제"), true}, Case{QStringLiteral("삭제함"), false},
                          Case{QStringLiteral(""), false}, Case{QStringLiteral("삭 제"), false}}) {
        barrier.setTyped(c.typed);
        EXPECT_EQ(barrier.canConfirm(), c.enabled) << c.typed.toStdString();
    }
    QSignalSpy answers(&barrier, &ForceWorktreeDialogModel::answered);
    barrier.setTyped(QStringLiteral("삭제"));
    barrier.confirm();
    ASSERT_TRUE(pumpUntil([&] { return !barrier.busy(); }));
    // Unlike a StateError, this error is shown with its kind, the argument name and the quoted
    // value.
    EXPECT_EQ(barrier.message(), QStringLiteral("Invalid argument (path): 지울 수 없습니다: \"/w/t\""));
    // Emptying the field disables the button, so each further attempt needs the word typed again.
    EXPECT_EQ(barrier.typed(), QString());
    EXPECT_FALSE(barrier.canConfirm());
    // A failure leaves the question unanswered. Only the dismissal below answers it, with false.
    EXPECT_EQ(answers.count(), 0);
    EXPECT_TRUE(barrier.dismiss());
    ASSERT_EQ(answers.count(), 1);
    EXPECT_FALSE(answers.first().first().toBool());
}

class AgentTeamTaskDialogWorktreeTest : public testing::TeamScreensTest {};

TEST_F(AgentTeamTaskDialogWorktreeTest, ARefusedCleanUpOfAWorktreeWithChangesOffersBackupAndForce)
{
    // The scenario has the tool write notes.txt in the task's worktree and leave it uncommitted,
    // which is the change that makes git refuse a plain removal.
    const QString runId = finishedRun({QStringLiteral("notes\nscenario: write_file notes.txt hello")});
    const TeamTaskSnapshot task = taskOf(runId, QStringLiteral("task-1"));
    ASSERT_TRUE(task.worktreePath);
    // All three callbacks remove the same task and differ in the flags: none for the plain
    // removal, the first for force and the second for a backup, whose reference is passed back to
    // the dialog.
    AgentTeamTaskDialogModel dialog(
        task, [&](QString) -> QCoro::Task<void> { co_await controller->removeTask(runId, task.id); },
        [&]() -> QCoro::Task<void> { co_await controller->removeTask(runId, task.id, true); },
        [&]() -> QCoro::Task<std::optional<QString>> { co_return co_await controller->removeTask(runId, task.id, false, true); }, false);
    ForceWorktreeDialogModel* shownBarrier = nullptr;
    // Answers false, as a person backing out of the barrier would.
    dialog.setShowForce([&](ForceWorktreeDialogModel* barrier) -> QCoro::Task<bool> {
        shownBarrier = barrier;
        co_return false;
    });
    EXPECT_EQ(dialog.explanation().value(0), *task.worktreePath);
    EXPECT_TRUE(dialog.showConfirm());
    dialog.confirm();
    ASSERT_TRUE(pumpUntil([&] { return !dialog.busy(); }, std::chrono::seconds(30)));
    EXPECT_EQ(dialog.message(), WorktreeHasChanges::message());
    // After the refusal the plain clean-up is no longer offered; backup and force take its place.
    EXPECT_FALSE(dialog.showConfirm());
    EXPECT_TRUE(dialog.showBackup());
    EXPECT_EQ(dialog.backupLabel(), QStringLiteral("보관 후 정리"));
    EXPECT_TRUE(dialog.showForce());
    EXPECT_TRUE(dialog.changesText().contains(QStringLiteral("notes.txt"))) << dialog.changesText().toStdString();
    EXPECT_FALSE(taskOf(runId, task.id).id.isEmpty()) << "the refused removal keeps the task";

    dialog.force();
    ASSERT_TRUE(pumpUntil([&] { return shownBarrier != nullptr; }));
    EXPECT_EQ(shownBarrier->title(), task.spec.title);
    EXPECT_EQ(shownBarrier->path(), *task.worktreePath);
    EXPECT_TRUE(shownBarrier->changesText().contains(QStringLiteral("notes.txt")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isOpen()) << "a cancelled forced clean-up leaves the task dialog open";

    // The same dialog goes on to the backup, so a cancelled force must leave the refusal and its
    // list of changes usable.
    dialog.preserve();
    ASSERT_TRUE(pumpUntil([&] { return !dialog.busy(); }, std::chrono::seconds(30)));
    ASSERT_TRUE(dialog.backupView()) << dialog.message().toStdString();
    // Only the start is compared, because the last part of the reference is made during the
    // backup.
    EXPECT_TRUE(dialog.restoreCommand().startsWith(QStringLiteral("git stash apply --index refs/varnel/worktree-backups/")));
    EXPECT_EQ(dialog.backupLines().value(1), QStringLiteral("브랜치: ") + *task.branch);
    // The backup also completes the clean-up, so the task has left the run.
    EXPECT_TRUE(taskOf(runId, task.id).id.isEmpty());
}

} // namespace
} // namespace varnel::agent_team_app
