// The screens in a window: the terminal in the main window's task slot and as a full-screen route,
// the task dialog and the force-worktree dialog with a list of changes, and the history dialog. Each
// is saved as a screenshot under screenshots/.
#include "agent_team_app/pages/agent_team_screens.h"

#include "agent_team_app/history/agent_history_dialog_model.h"
#include "agent_team_app/pages/agent_team_task_dialog_model.h"
#include "agent_team_app/pages/agent_team_terminal_page.h"
#include "agent_team_app/pages/force_worktree_dialog_model.h"
#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "agent_team_app/tests/pages/team_screens_fixture.h"
#include "renewal_app/task/renewal_task_host.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QDir>

namespace varnel::agent_team_app {
namespace {

using namespace std::chrono_literals;
using testing::TeamBench;
using varnel::testing::pumpUntil;

// Turns the end of a dialog or route into a flag that a test can poll. The task is taken by value
// and so lives in this coroutine's frame, while done is a reference and must outlive it. If the
// task throws, the flag stays false.
QCoro::Task<void> markClosed(QCoro::Task<void> task, bool& done)
{
    co_await std::move(task);
    done = true;
}

QList<QString> changedPaths(int count)
{
    QList<QString> lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("?? src/screens/file-%1.txt").arg(i));
    return lines;
}

// Tests open a screen from an item in a small scene, press its items by key and compare the texts
// shown. Screens that stay open are watched through markClosed, since waiting for them directly
// would block the test before it could close them.
class AgentTeamScreensViewTest : public testing::TeamScreensTest {
protected:
    AgentTeamScreensViewTest() { QDir().mkpath(QStringLiteral("screenshots")); }

    // EXPECT is used because ASSERT cannot stand in a function that returns a value; a scene with
    // errors is still handed back.
    std::unique_ptr<vexa_kit::KitScene> sceneOf(const QString& snippet, QSize size = {960, 600})
    {
        auto made = std::make_unique<vexa_kit::KitScene>(snippet, QStringList{QStringLiteral("varnel.renewal_app")}, size);
        EXPECT_TRUE(made->ok()) << made->errors();
        return made;
    }
    // Four steps of 100 ms lie between the two renders, giving a route's or dialog's transition
    // time to finish.
    void settleScene(vexa_kit::KitScene& scene)
    {
        scene.grab();
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    }
    // A task in review, as the dialogs are given it.
    static TeamTaskSnapshot reviewTask(const QString& title)
    {
        TeamTaskSnapshot task;
        task.id = QStringLiteral("task-1");
        task.spec = TeamBench::spec(title, QStringLiteral("p"));
        task.status = TeamTaskStatus::review;
        return task;
    }
    std::unique_ptr<vexa_kit::KitScene> homeScene(QSize size) { return sceneOf(QStringLiteral(R"(Item { objectName: "home"; anchors.fill: parent })"), size); }
    // Reports a wrong or missing node as a failure, then returns an empty one, so the caller's
    // hasFocus() can be called without a null check.
    static vexa_kit::FocusNode* focusOf(vexa_kit::KitScene& scene, const char* dialog)
    {
        auto* node = qobject_cast<vexa_kit::FocusNode*>(scene.item(QString::fromUtf8(dialog))->property("cancelFocus").value<QObject*>());
        EXPECT_NE(node, nullptr);
        static vexa_kit::FocusNode none;
        return node ? node : &none;
    }
    // The item has to be in the scene, as its pointer is used without a check.
    static QString textOf(vexa_kit::KitScene& scene, const char* key) { return scene.item(QString::fromUtf8(key))->property("text").toString(); }

    // Declared before the scenes, which it outlives.
    vexa_kit::ManualAnimationDriver animations;
};

TEST_F(AgentTeamScreensViewTest, InTheTaskSlotTheTerminalIsEmbeddedAndItsCloseClosesTheSlot)
{
    const QString runId = finishedRun({QStringLiteral("done"), QStringLiteral("done")});
    auto scene = sceneOf(QStringLiteral(R"(RenewalTaskHost {
        objectName: "host"
        anchors.fill: parent
        child: Item { objectName: "inside" }
    })"));
    auto* host = scene->find<renewal_app::RenewalTaskHost>(QStringLiteral("host"));
    ASSERT_NE(host, nullptr);
    // Inside a task host the call finishes as soon as the slot is open, so it can be awaited here.
    // The full-screen route finishes only when it is closed.
    varnel::testing::runTask(showAgentTeamTerminal(scene->item(QStringLiteral("inside")), controller.get(), runId, QStringLiteral("task-1")));
    EXPECT_EQ(host->controller()->openId(), QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1"));
    EXPECT_EQ(host->controller()->navigationLabel(), QStringLiteral("에이전트 터미널"));

    // The host's child here is a plain item that does not show the slot's page, so the test asks
    // the controller for the page, then parents and sizes it itself.
    auto* view = qobject_cast<QQuickItem*>(host->controller()->page(scene->item(QStringLiteral("inside"))));
    ASSERT_NE(view, nullptr);
    view->setParentItem(scene->item(QStringLiteral("inside")));
    view->setSize(host->size());
    settleScene(*scene);
    EXPECT_EQ(textOf(*scene, "team.terminal.title"), QStringLiteral("작업 1"));
    // The run has two tasks, yet the embedded terminal shows a single one: the tab row is hidden
    // and its tabs are not even created.
    EXPECT_FALSE(scene->item(QStringLiteral("team.terminal.tabs"))->isVisible());
    EXPECT_EQ(scene->item(QStringLiteral("team.terminal.tab.task-1")), nullptr);
    EXPECT_EQ(textOf(*scene, "team.terminal.output"), taskOf(runId, QStringLiteral("task-1")).output);
    // A finished task's footer names its worktree; a running one shows runningFooter() instead, as
    // the next test checks.
    EXPECT_EQ(textOf(*scene, "team.terminal.footer"), *taskOf(runId, QStringLiteral("task-1")).worktreePath);
    scene->saveScreenshots(QStringLiteral("agent_team_terminal_embedded"), animations);

    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.terminal.close")), "pressed");
    EXPECT_EQ(host->controller()->openId(), std::nullopt);
    // Lets work queued by the closing run first, so that any warning it raises is counted below.
    QCoreApplication::processEvents();
    EXPECT_EQ(scene->takeWarnings(), QStringList());
}

TEST_F(AgentTeamScreensViewTest, WithoutATaskSlotTheTerminalIsAFullScreenRouteWithTabsUntilClosed)
{
    // The first task has no scripted end and stays open; the second ends by itself. Together they
    // give the tab row a running and an ended task.
    const QString runId = start({TeamBench::spec(QStringLiteral("화면"), QStringLiteral("화면 작업 0"), true),
                                 TeamBench::spec(QStringLiteral("기록"), QStringLiteral("done"))});
    waitForStatus(runId, QStringLiteral("task-1"), TeamTaskStatus::running);
    // Running status alone does not mean the tool has printed anything. Waiting for its prompt at
    // the start of a line ensures that the terminal has content when it is shown.
    ASSERT_TRUE(pumpUntil([&] {
        auto* session = controller->terminalFor(runId, QStringLiteral("task-1"));
        return session && session->terminal().text().contains(QStringLiteral("\n>"));
    }, 30s));
    auto scene = homeScene({960, 600});
    bool closed = false;
    // The returned task is kept in a variable while the route is open; closed is declared before
    // it because markClosed writes through a reference.
    QCoro::Task<void> watched = markClosed(showAgentTeamTerminal(scene->item(QStringLiteral("home")), controller.get(), runId, QStringLiteral("task-1")), closed);
    settleScene(*scene);
    auto* stack = vexa_kit::OverlayRouteStack::rootOf(scene->item(QStringLiteral("home")));
    ASSERT_NE(stack, nullptr);
    // Exactly one route was pushed, and the flag below shows that its task is still waiting.
    EXPECT_EQ(stack->names(), QStringList{QStringLiteral("team.terminal")});
    EXPECT_FALSE(closed);
    EXPECT_TRUE(scene->item(QStringLiteral("team.terminal.tabs"))->isVisible());
    ASSERT_NE(scene->item(QStringLiteral("team.terminal.tab.task-2")), nullptr);
    // A tab's text is the tool's name followed by the task's title.
    EXPECT_EQ(textOf(*scene, "team.terminal.tab.task-1"), QStringLiteral("Claude Code · 화면"));
    QQuickItem* terminal = scene->item(QStringLiteral("team.terminal.") + runId + QStringLiteral("/task-1"));
    ASSERT_NE(terminal, nullptr);
    EXPECT_TRUE(terminal->isVisible());
    EXPECT_EQ(textOf(*scene, "team.terminal.footer"), AgentTeamTerminalPage::runningFooter());
    EXPECT_EQ(textOf(*scene, "team.terminal.cancel"), QStringLiteral("작업 취소"));
    scene->saveScreenshots(QStringLiteral("agent_team_terminal_fullscreen"), animations);

    // Switching tabs stays within the same route: the title changes and the other task's terminal
    // is created.
    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.terminal.tab.task-2")), "pressed");
    settleScene(*scene);
    EXPECT_EQ(textOf(*scene, "team.terminal.title"), QStringLiteral("기록"));
    ASSERT_NE(scene->item(QStringLiteral("team.terminal.") + runId + QStringLiteral("/task-2")), nullptr);

    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.terminal.close")), "pressed");
    settleScene(*scene);
    // The route's task ends a little after the press, once the route has left the stack.
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    EXPECT_EQ(stack->depth(), 0);
    // Leaving never stops the tool.
    EXPECT_EQ(taskOf(runId, QStringLiteral("task-1")).status, TeamTaskStatus::running);
    // The tool is still waiting for input, so it is told to exit; otherwise the run would not come
    // to an end for settle().
    typeInto(runId, QStringLiteral("task-1"), QStringLiteral("exit 0"));
    settle();
    EXPECT_EQ(scene->takeWarnings(), QStringList());
}

TEST_F(AgentTeamScreensViewTest, TheTaskDialogAndTheForceDialogListTheChanges)
{
    auto scene = homeScene({900, 760});
    TeamTaskSnapshot task = reviewTask(QStringLiteral("로그인 화면 고치기"));
    task.worktreePath = QStringLiteral("/home/me/.varnel/team/worktrees/1-1/task-1");
    task.branch = QStringLiteral("varnel/team/1-1/task-1");
    // Thirteen is one more than the dialogs list: twelve rows are shown, and the line below them
    // reports the 1 that is left.
    const QList<QString> changes = changedPaths(13);
    // The clean-up callback refuses with the list of changes, which moves the dialog to its second
    // state. The list is captured by value, so the callback does not depend on the test's
    // variable.
    auto* dialog = new AgentTeamTaskDialogModel(
        task, [changes](QString) -> QCoro::Task<void> { throw WorktreeHasChanges(changes); co_return; },
        [] () -> QCoro::Task<void> { co_return; }, [] () -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }, false);
    QPointer<AgentTeamTaskDialogModel> held(dialog);
    bool closed = false;
    QCoro::Task<void> watched = markClosed(showAgentTeamTaskDialog(scene->item(QStringLiteral("home")), dialog), closed);
    settleScene(*scene);
    ASSERT_NE(scene->item(QStringLiteral("team.task.dialog")), nullptr);
    EXPECT_EQ(textOf(*scene, "team.task.confirm"), QStringLiteral("정리"));
    EXPECT_TRUE(focusOf(*scene, "team.task.dialog")->hasFocus()) << "취소 holds the focus after the first frame";
    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.task.confirm")), "pressed");
    // The thrown WorktreeHasChanges does not close the dialog; the model catches it and reports
    // hasChanges() instead.
    ASSERT_TRUE(pumpUntil([&] { return dialog->hasChanges(); }));
    settleScene(*scene);
    // The plain clean-up button gives way to two choices, a backup or a forced clean-up.
    EXPECT_FALSE(scene->item(QStringLiteral("team.task.confirm"))->isVisible());
    EXPECT_TRUE(scene->item(QStringLiteral("team.task.backup"))->isVisible());
    EXPECT_TRUE(scene->item(QStringLiteral("team.task.force"))->isVisible());
    EXPECT_EQ(textOf(*scene, "team.task.more"), QStringLiteral("외 1개 항목"));
    scene->saveScreenshots(QStringLiteral("agent_team_task_dialog_changes"), animations);

    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.task.force")), "pressed");
    // The force dialog opens over the task dialog, which stays in place below it.
    settleScene(*scene);
    ASSERT_NE(scene->item(QStringLiteral("team.force.dialog")), nullptr);
    EXPECT_TRUE(focusOf(*scene, "team.force.dialog")->hasFocus());
    EXPECT_EQ(textOf(*scene, "team.force.more"), QStringLiteral("외 1개 항목"));
    // Opening the dialog is not enough to go ahead: the forced clean-up starts out disabled, and
    // the focus is on cancel.
    EXPECT_FALSE(scene->item(QStringLiteral("team.force.confirm"))->property("isEnabled").toBool());
    scene->saveScreenshots(QStringLiteral("agent_team_force_dialog"), animations);

    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.force.cancel")), "pressed");
    settleScene(*scene);
    EXPECT_EQ(scene->item(QStringLiteral("team.force.dialog")), nullptr);
    EXPECT_FALSE(closed) << "a cancelled forced clean-up leaves the task dialog";
    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.task.cancel")), "pressed");
    settleScene(*scene);
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    EXPECT_EQ(scene->takeWarnings(), QStringList());
}

TEST_F(AgentTeamScreensViewTest, EscapeAndCancelDoNothingWhileTheTaskDialogWorks)
{
    auto scene = homeScene({900, 600});
    const TeamTaskSnapshot task = reviewTask(QStringLiteral("이름"));
    // Idle, Escape closes it.
    bool idleClosed = false;
    // The callbacks are left empty because this dialog is closed without any button being pressed.
    // It shows that Escape works when idle, so the later refusal can only come from the running
    // work.
    QCoro::Task<void> idle = markClosed(
        showAgentTeamTaskDialog(scene->item(QStringLiteral("home")), new AgentTeamTaskDialogModel(task, {}, {}, {}, true)), idleClosed);
    settleScene(*scene);
    scene->key(Qt::Key_Escape);
    settleScene(*scene);
    ASSERT_TRUE(pumpUntil([&] { return idleClosed; }));

    // Holds the clean-up open until complete() is called, so the test decides how long the dialog
    // stays busy. The callback refers to it, so it is declared ahead of the model.
    Completer<> held;
    auto* dialog = new AgentTeamTaskDialogModel(task, [&](QString) { return held.future(); }, {}, {}, true);
    bool closed = false;
    QCoro::Task<void> watched = markClosed(showAgentTeamTaskDialog(scene->item(QStringLiteral("home")), dialog), closed);
    settleScene(*scene);
    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.task.confirm")), "pressed");
    settleScene(*scene);
    // The changed button text confirms that the work has started before the two attempts to leave
    // are made.
    EXPECT_EQ(textOf(*scene, "team.task.confirm"), QStringLiteral("처리 중…"));
    // Both ways out are tried while the clean-up is pending, and the dialog has to survive each of
    // them.
    scene->key(Qt::Key_Escape);
    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.task.cancel")), "pressed");
    settleScene(*scene);
    EXPECT_NE(scene->item(QStringLiteral("team.task.dialog")), nullptr);
    EXPECT_FALSE(closed);
    // Once the work succeeds the dialog closes by itself, with no further press.
    held.complete();
    settleScene(*scene);
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    EXPECT_EQ(scene->takeWarnings(), QStringList());
}

TEST_F(AgentTeamScreensViewTest, TheHistoryDialogListsOneTasksEvents)
{
    // The scenario line makes the tool write a file, so the task has a change behind the events in
    // its history.
    const QString runId = finishedRun({QStringLiteral("notes\nscenario: write_file notes.txt hello")});
    auto scene = homeScene({960, 760});
    bool closed = false;
    QCoro::Task<void> watched = markClosed(showAgentHistory(scene->item(QStringLiteral("home")), controller.get(), runId, QStringLiteral("task-1")), closed);
    settleScene(*scene);
    ASSERT_NE(scene->item(QStringLiteral("team.history.dialog")), nullptr);
    // The events are read after the dialog appears, so the first row may arrive later than the
    // dialog itself.
    ASSERT_TRUE(pumpUntil([&] { return scene->item(QStringLiteral("team.history.event.0")) != nullptr; }));
    // The restore and checkpoint buttons are checked with an event chosen, so the press has to
    // come first.
    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.history.event.0")), "pressed");
    settleScene(*scene);
    EXPECT_TRUE(scene->item(QStringLiteral("team.history.restore"))->isVisible());
    EXPECT_TRUE(scene->item(QStringLiteral("team.history.checkpoint"))->isVisible());
    EXPECT_EQ(textOf(*scene, "team.history.notice"), AgentHistoryDialogModel::notice());
    scene->saveScreenshots(QStringLiteral("agent_team_history_dialog"), animations);
    QMetaObject::invokeMethod(scene->item(QStringLiteral("team.history.close")), "pressed");
    settleScene(*scene);
    // Closing the dialog ends the task behind showAgentHistory, which is what sets the flag.
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    EXPECT_EQ(scene->takeWarnings(), QStringList());
}

} // namespace
} // namespace varnel::agent_team_app
