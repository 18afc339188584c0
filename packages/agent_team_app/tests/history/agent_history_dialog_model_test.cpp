// The history dialog without a window, over the real controller and history store: which events it
// lists and in what order, when a checkpoint can be taken, an event whose capture failed, a restore
// into a new folder with real files, and the guard that keeps actions from overlapping.
#include "agent_team_app/history/agent_history_dialog_model.h"

#include "agent_team_app/tests/pages/team_screens_fixture.h"
#include "base/posix_file.h"

#include <QFile>
#include <QRegularExpression>

namespace varnel::agent_team_app {
namespace {

using testing::TeamBench;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Adds two helpers to the shared screen fixture, whose controller and bench the tests use
// directly. The models are driven through their public calls, and each test waits on busy() before
// it reads a result.
class AgentHistoryDialogModelTest : public testing::TeamScreensTest {
protected:
    // Returns the model once its first load has ended, so callers can read events() at once. The
    // wait uses EXPECT because ASSERT needs a function returning void; after a timeout the test
    // goes on with a model that is still busy.
    std::unique_ptr<AgentHistoryDialogModel> dialog(std::optional<QString> runId = std::nullopt, std::optional<QString> taskId = std::nullopt)
    {
        auto made = std::make_unique<AgentHistoryDialogModel>(controller.get(), std::move(runId), std::move(taskId));
        made->shown();
        EXPECT_TRUE(pumpUntil([&] { return !made->busy(); }, std::chrono::seconds(30)));
        return made;
    }
    // Searches from the top of a list that is newest first, so it finds the latest event of that
    // kind. It gives -1 when there is none, which callers must rule out before they use it as an
    // index.
    int indexOf(const AgentHistoryDialogModel& shown, const QString& kind) const
    {
        for (int i = 0; i < shown.events().size(); ++i)
            if (shown.events()[i].kind == kind)
                return i;
        return -1;
    }
};

TEST_F(AgentHistoryDialogModelTest, OneTaskListsOnlyItsEventsAndTheWholeHistoryEveryTasksNewestFirst)
{
    const QString runId = finishedRun({QStringLiteral("done"), QStringLiteral("done")});
    const auto one = dialog(runId, QStringLiteral("task-2"));
    ASSERT_FALSE(one->events().isEmpty());
    for (const AgentHistoryEvent& event : one->events())
        EXPECT_EQ(event.taskId, QStringLiteral("task-2"));
    // Newest first puts the end of the task at the top and its start at the bottom.
    EXPECT_EQ(one->events().first().kind, QStringLiteral("finished"));
    EXPECT_EQ(one->events().last().kind, QStringLiteral("started"));

    const auto all = dialog();
    QSet<QString> tasks;
    for (const AgentHistoryEvent& event : all->events())
        tasks.insert(event.taskId);
    // The parentheses around the set keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(tasks, (QSet<QString>{QStringLiteral("task-1"), QStringLiteral("task-2")}));
    EXPECT_FALSE(all->showCheckpoint()) << "no task, no checkpoint button";
    EXPECT_FALSE(all->empty());

    // The label: title · label, then local time to the microsecond · the checkpoint's file count.
    const QString label = AgentHistoryDialogModel::eventLabel(one->events().first());
    // Matches a label such as "작업 2 · x", a line break, then "2026-01-02 03:04:05.120450 · 3개 파일".
    // The fraction needs exactly six digits.
    const QRegularExpression form(QStringLiteral("^작업 2 · .+\\n\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{6} · \\d+개 파일$"));
    EXPECT_TRUE(form.match(label).hasMatch()) << label.toStdString();
}

TEST_F(AgentHistoryDialogModelTest, AnEmptyHistorySaysSoOnceLoaded)
{
    // Built here rather than through dialog(), because the handler has to be connected before
    // shown() starts the load.
    AgentHistoryDialogModel shown(controller.get(), std::nullopt, std::nullopt);
    QList<bool> emptyWhileBusy;
    QObject::connect(&shown, &AgentHistoryDialogModel::changed, [&] {
        if (shown.busy())
            emptyWhileBusy.append(shown.empty());
    });
    shown.shown();
    ASSERT_TRUE(pumpUntil([&] { return !shown.busy(); }));
    // The list must hold exactly one false: a single change was signalled while busy, and empty()
    // did not yet claim an empty history.
    EXPECT_EQ(emptyWhileBusy, QList<bool>{false}) << "nothing is said while loading";
    EXPECT_TRUE(shown.empty());
}

TEST_F(AgentHistoryDialogModelTest, CheckpointsOnlyForAnEndedTaskWithAWorktreeThatTheControllerStillHas)
{
    const QString runId = start({TeamBench::spec(QStringLiteral("화면"), QStringLiteral("화면 작업 0"), true)});
    waitForStatus(runId, QStringLiteral("task-1"), TeamTaskStatus::running);
    const auto running = dialog(runId, QStringLiteral("task-1"));
    EXPECT_TRUE(running->showCheckpoint());
    EXPECT_FALSE(running->checkpointEnabled());
    typeInto(runId, QStringLiteral("task-1"), QStringLiteral("exit 0"));
    settle();
    // The same model is asked again, not a new one, so it must follow the task's end while the
    // dialog stays open.
    EXPECT_TRUE(running->checkpointEnabled());

    running->checkpoint();
    // Read straight after the call, before pumpUntil runs the event loop, so checkpoint() has to
    // become busy before it returns.
    EXPECT_FALSE(running->checkpointEnabled()) << "disabled while busy";
    ASSERT_TRUE(pumpUntil([&] { return !running->busy(); }, std::chrono::seconds(30)));
    EXPECT_EQ(running->error(), QString());
    EXPECT_EQ(running->message(), QStringLiteral("체크포인트를 로컬에 저장했습니다."));
    EXPECT_EQ(running->events().first().kind, QStringLiteral("checkpoint"));

    // A task id alone is not enough: the controller has no run with this id, so the button is not
    // shown at all, rather than shown and disabled.
    EXPECT_FALSE(dialog(QStringLiteral("0-gone"), QStringLiteral("task-1"))->showCheckpoint());
}

TEST_F(AgentHistoryDialogModelTest, AFailedCaptureShowsItsReasonAndNoRestore)
{
    // The task leaves a symbolic link in its folder, which makes the capture of its files fail.
    // The finished event is still recorded, with the reason under checkpointError in its details.
    const QString runId = finishedRun({QStringLiteral("link\nscenario: ln -s /etc/hostname link")});
    const auto shown = dialog(runId, QStringLiteral("task-1"));
    const int finished = indexOf(*shown, QStringLiteral("finished"));
    ASSERT_GE(finished, 0);
    shown->select(finished);
    EXPECT_TRUE(shown->events().at(finished).details.contains("checkpointError"));
    // Without a checkpoint the label ends in these words where it would otherwise give the file
    // count.
    EXPECT_TRUE(shown->eventRows().at(finished).toMap().value(QStringLiteral("label")).toString().endsWith(QStringLiteral(" · 실행 기록")));
    EXPECT_TRUE(shown->checkpointError().startsWith(QStringLiteral("파일 체크포인트 없음: "))) << shown->checkpointError().toStdString();
    // The prefix alone would pass the check above, so the longer size proves that a reason follows
    // it.
    EXPECT_GT(shown->checkpointError().size(), QStringLiteral("파일 체크포인트 없음: ").size());
    EXPECT_FALSE(shown->canRestore());
    EXPECT_TRUE(shown->eventRows().at(finished).toMap().value(QStringLiteral("selected")).toBool());
}

TEST_F(AgentHistoryDialogModelTest, ARestoreWritesANewFolderAndARefreshDuringItDoesNothing)
{
    const QString runId = finishedRun({QStringLiteral("notes\nscenario: write_file notes.txt hello")});
    const auto shown = dialog(runId, QStringLiteral("task-1"));
    const int finished = indexOf(*shown, QStringLiteral("finished"));
    ASSERT_GE(finished, 0);
    shown->select(finished);
    ASSERT_TRUE(shown->canRestore());
    EXPECT_TRUE(shown->selectedText().startsWith(AgentHistoryDialogModel::eventLabel(shown->events().at(finished)) + QLatin1Char('\n')));

    // The refresh and a second restore are pressed while the restore runs.
    int idleAgain = 0;
    // The refresh and the restore made in the handler could signal a change themselves. This flag
    // lets them be pressed once, so the handler cannot call itself without end.
    bool pressed = false;
    // Connected before the restore starts, so the presses come from inside its first busy signal.
    // Had either press started an action of its own, the model would have become idle a second
    // time and idleAgain would be 2.
    QObject::connect(shown.get(), &AgentHistoryDialogModel::changed, [&] {
        if (!shown->busy()) {
            ++idleAgain;
        } else if (!pressed) {
            pressed = true;
            shown->refresh();
            shown->restore();
        }
    });
    shown->restore();
    ASSERT_TRUE(pumpUntil([&] { return !shown->busy(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(idleAgain, 1) << "one action ran";
    EXPECT_EQ(shown->error(), QString());
    const QString prefix = QStringLiteral("새 폴더에 파일 내용을 복원했습니다.\n");
    ASSERT_TRUE(shown->message().startsWith(prefix)) << shown->message().toStdString();
    // What follows the prefix is the path of the new folder, which the test then opens on disk.
    const QString folder = shown->message().mid(prefix.size());
    EXPECT_TRUE(folder.startsWith(bench.history->folder()));
    EXPECT_EQ(posix::readFile(folder + QStringLiteral("/notes.txt")).trimmed(), QByteArray("hello"));
}

TEST_F(AgentHistoryDialogModelTest, AFailureBecomesTheErrorAndTheListStays)
{
    const QString runId = finishedRun({QStringLiteral("done")});
    // The dialog is loaded while the history is still readable, so there is a list that the failed
    // refresh could lose.
    const auto shown = dialog(runId, QStringLiteral("task-1"));
    const qsizetype listed = shown->events().size();
    // A broken event file fails the next read with its format message.
    posix::writeFileSynced(bench.history->folder() + QStringLiteral("/events/broken.json"), "{");
    shown->refresh();
    ASSERT_TRUE(pumpUntil([&] { return !shown->busy(); }, std::chrono::seconds(30)));
    EXPECT_FALSE(shown->error().isEmpty());
    // The count is compared with the one from before the failure, so a failed read must not clear
    // the events already listed.
    EXPECT_EQ(shown->events().size(), listed);
}

} // namespace
} // namespace varnel::agent_team_app
