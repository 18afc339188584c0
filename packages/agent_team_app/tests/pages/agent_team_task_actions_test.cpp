// The task's menu entries without a window: which entries each status offers and enables, and, over
// the real controller, the clean-up that closes the task slot showing the task and the report of a
// refused status change.
#include "agent_team_app/pages/agent_team_task_actions.h"

#include "agent_team_app/pages/agent_team_task_dialog_model.h"
#include "agent_team_app/tests/pages/team_screens_fixture.h"
#include "renewal_app/task/renewal_task_scope.h"

namespace varnel::agent_team_app {
namespace {

using testing::TeamBench;
using varnel::testing::pumpUntil;
using vexa_core::CoreMenuItemKind;
using vexa_core::CoreMenuItemTone;

// Flattens the top level into comparable text: a divider becomes "—" and any other item its label.
// Children are left out, so the entries under "상태 변경" are looked up with entry() instead.
QStringList labels(const QList<vexa_kit::MenuItemRecord>& items)
{
    QStringList out;
    for (const auto& item : items)
        out.append(item.kind == CoreMenuItemKind::divider ? QStringLiteral("—") : item.label);
    return out;
}

// Looks through the top level first and then one level of children, so a top-level entry wins when
// a label occurs in both. The result refers into the list passed in, so that list must outlive its
// use; a temporary lasts only to the end of the full expression. A missing label fails the test
// and yields an empty record, so the caller still has something valid to refer to.
const vexa_kit::MenuItemRecord& entry(const QList<vexa_kit::MenuItemRecord>& items, const QString& label)
{
    for (const auto& item : items)
        if (item.label == label)
            return item;
    for (const auto& item : items)
        for (const auto& child : item.children)
            if (child.label == label)
                return child;
    static const vexa_kit::MenuItemRecord none;
    ADD_FAILURE() << "no entry " << label.toStdString();
    return none;
}

// Builds the menu for a hand-made snapshot of each status and compares labels, enabled state and
// requested icons. No entry is selected here, so a null controller is enough.
TEST(AgentTeamTaskActions, EachStatusOffersAndEnablesItsEntries)
{
    // One row per status. The four flags after the labels say which entries are expected to be
    // enabled, so each check compares "disabled" with the negated flag.
    struct Case {
        TeamTaskStatus status;
        bool worktree;
        QStringList labels;
        bool statusChange;
        bool markReviewed;
        bool backToReview;
        bool cleanUp;
    };
    const QStringList idle = {"작업 이력·체크포인트", "—", "작업 이름 변경…", "상태 변경", "—", "워크트리 정리…"};
    const QStringList busy = {"작업 이력·체크포인트", "—", "작업 이름 변경…", "상태 변경", "실행 중지", "—", "워크트리 정리…"};
    const QStringList noWorktree = {"작업 이력·체크포인트", "—", "작업 이름 변경…", "상태 변경", "—", "작업 기록 삭제…"};
    // A disabled "상태 변경" does not disable its children: failed expects the parent disabled and
    // both children enabled. The children depend only on the current status, with review closing
    // "검토 대기로 이동" and completed closing "검토 완료로 표시".
    const QList<Case> cases = {
        {TeamTaskStatus::running, true, busy, false, true, true, false},
        {TeamTaskStatus::preparing, true, busy, false, true, true, false},
        {TeamTaskStatus::queued, false, {"작업 이력·체크포인트", "—", "작업 이름 변경…", "상태 변경", "실행 중지", "—", "작업 기록 삭제…"}, false, true, true, false},
        {TeamTaskStatus::review, true, idle, true, true, false, true},
        {TeamTaskStatus::completed, true, idle, true, false, true, true},
        {TeamTaskStatus::failed, true, idle, false, true, true, true},
        {TeamTaskStatus::cancelled, false, noWorktree, false, true, true, true},
        {TeamTaskStatus::interrupted, true, idle, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(label(c.status).toStdString());
        TeamTaskSnapshot task;
        task.id = QStringLiteral("task-1");
        task.status = c.status;
        if (c.worktree)
            task.worktreePath = QStringLiteral("/w/t");
        QStringList icons;
        AgentTeamTaskScreens screens;
        // Records the icon names in the order the menu asks for them and supplies no component, so
        // the test needs no QML engine.
        screens.icon = [&](QString name) -> QQmlComponent* {
            icons.append(name);
            return nullptr;
        };
        const auto items = agentTeamTaskActions(screens, nullptr, QStringLiteral("1-1"), task);
        EXPECT_EQ(labels(items), c.labels);
        EXPECT_EQ(entry(items, QStringLiteral("상태 변경")).disabled, !c.statusChange);
        EXPECT_EQ(entry(items, QStringLiteral("검토 완료로 표시")).disabled, !c.markReviewed);
        EXPECT_EQ(entry(items, QStringLiteral("검토 대기로 이동")).disabled, !c.backToReview);
        // Taken by position because its label varies: "워크트리 정리…" with a worktree and "작업 기록 삭제…"
        // without one.
        const auto& cleanUp = items.last();
        EXPECT_EQ(cleanUp.disabled, !c.cleanUp);
        EXPECT_EQ(cleanUp.tone, CoreMenuItemTone::critical);
        EXPECT_EQ(cleanUp.description, c.cleanUp ? std::nullopt : std::optional(QStringLiteral("실행을 먼저 중지해 주세요.")));
        // "square" is expected just for running, preparing and queued, the same rows that list "실행
        // 중지" and refuse the clean-up.
        QStringList expectedIcons = {"pencil", "circle-check"};
        if (!c.cleanUp)
            expectedIcons.append(QStringLiteral("square"));
        expectedIcons.append(QStringLiteral("trash-2"));
        EXPECT_EQ(icons, expectedIcons);
    }
}

class AgentTeamTaskActionsTest : public testing::TeamScreensTest {
protected:
    AgentTeamTaskActionsTest()
    {
        // The dialogs confirm at once, as a person pressing "정리" or "저장" would.
        screens.openTaskDialog = [this](AgentTeamTaskDialogModel* dialog) -> QCoro::Task<void> {
            // The callback returns without waiting for the action that confirm() starts, so the
            // tests poll the controller for the outcome. The name is set only when a test has
            // filled nameToType; otherwise the dialog keeps the task's own title.
            ++dialogs;
            if (!nameToType.isEmpty())
                dialog->setName(nameToType);
            dialog->confirm();
            co_return;
        };
        screens.showFailure = [this](QString description) -> QCoro::Task<void> {
            failures.append(description);
            co_return;
        };
        screens.taskSlot = [this] { return &slot; };
        screens.openHistory = [this](AgentTeamController*, QString runId, QString taskId) { histories.append(runId + QLatin1Char('/') + taskId); };
    }
    // Takes a fresh snapshot on each call, so a menu built after a status change or a removal
    // reflects the new state.
    QList<vexa_kit::MenuItemRecord> actions(const QString& runId, const QString& taskId)
    {
        return agentTeamTaskActions(screens, controller.get(), runId, taskOf(runId, taskId));
    }

    renewal_app::RenewalTaskController slot;
    AgentTeamTaskScreens screens;
    QString nameToType;
    int dialogs = 0;
    QStringList failures;
    QStringList histories;
};

TEST_F(AgentTeamTaskActionsTest, CleaningUpTheTaskInTheSlotClosesItAndAnotherTaskLeavesIt)
{
    const QString runId = finishedRun({QStringLiteral("done"), QStringLiteral("done")});
    // The slot id has the form "agent-team/<run>/<task>", which is what the clean-up must match
    // before it closes the slot. The page builder is empty because only the id matters here.
    slot.open(QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1"), renewal_app::RenewalTaskController::PageBuilder{});

    actions(runId, QStringLiteral("task-2")).last().onSelected();
    ASSERT_TRUE(pumpUntil([&] { return taskOf(runId, QStringLiteral("task-2")).id.isEmpty(); }, std::chrono::seconds(30)));
    // Gives a close that was queued by mistake the chance to run before the slot is checked;
    // without it the check could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(slot.openId(), QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1"));

    actions(runId, QStringLiteral("task-1")).last().onSelected();
    // Waits on the slot rather than on the task, so the next check also shows that the task is
    // already gone once the slot is closed.
    ASSERT_TRUE(pumpUntil([&] { return !slot.openId().has_value(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(taskOf(runId, QStringLiteral("task-1")).id.isEmpty());
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(AgentTeamTaskActionsTest, ARefusedStatusChangeIsReportedAndRenameAndHistoryReachTheirScreens)
{
    // The first prompt makes the tool exit with code 3, which leaves task-1 failed, while task-2
    // ends in review. One run thus provides both a refused and an accepted status change.
    const QString runId = finishedRun({QStringLiteral("fail\nscenario: exit_code=3"), QStringLiteral("done")});
    ASSERT_EQ(taskOf(runId, QStringLiteral("task-1")).status, TeamTaskStatus::failed);
    // Calls the child directly. Its parent is disabled for a failed task, so this bypasses the
    // menu's own barrier and reaches the controller's refusal.
    entry(actions(runId, QStringLiteral("task-1")), QStringLiteral("검토 완료로 표시")).onSelected();
    ASSERT_TRUE(pumpUntil([&] { return !failures.isEmpty(); }));
    // Comparing the whole list also proves that the refusal is reported once, with the error's
    // "Bad state: " prefix.
    EXPECT_EQ(failures, QStringList{QStringLiteral("Bad state: 검토 대기 또는 완료된 작업만 변경할 수 있습니다.")});
    EXPECT_EQ(taskOf(runId, QStringLiteral("task-1")).status, TeamTaskStatus::failed);

    const TeamTaskSnapshot second = taskOf(runId, QStringLiteral("task-2"));
    ASSERT_EQ(second.status, TeamTaskStatus::review) << second.error.value_or(QString()).toStdString();
    entry(actions(runId, QStringLiteral("task-2")), QStringLiteral("검토 완료로 표시")).onSelected();
    ASSERT_TRUE(pumpUntil([&] { return taskOf(runId, QStringLiteral("task-2")).status == TeamTaskStatus::completed; }))
        << failures.join(QLatin1Char('\n')).toStdString();

    nameToType = QStringLiteral("다른 이름");
    entry(actions(runId, QStringLiteral("task-2")), QStringLiteral("작업 이름 변경…")).onSelected();
    ASSERT_TRUE(pumpUntil([&] { return taskOf(runId, QStringLiteral("task-2")).spec.title == QStringLiteral("다른 이름"); }));

    actions(runId, QStringLiteral("task-2")).first().onSelected();
    EXPECT_EQ(histories, QStringList{runId + QStringLiteral("/task-2")});
    // Still the one refusal from above: the accepted status change, the rename and the history
    // entry reported nothing.
    EXPECT_EQ(failures.size(), 1);
}

} // namespace
} // namespace varnel::agent_team_app
