// The resource manager as the main window's resource bar opens it, over a whole agent-team feature:
// the button and its one window, the process view and the clean-up view (saved as screenshots under
// screenshots/), and the forced clean-up of a real worktree whose task is shown in the task slot.
#include "agent_team_app/resources/resource_manager_button.h"

#include "agent_team_app/pages/agent_team_screens.h"
#include "agent_team_app/pages/force_worktree_dialog_model.h"
#include "agent_team_app/resources/resource_manager_dialogs.h"
#include "agent_team_app/resources/resource_manager_model.h"
#include "agent_team_app/run_engine/worktree_has_changes.h"
#include "agent_team_app/tests/pages/team_scene_fixture.h"
#include "agent_team_app/tests/resources/scripted_resource_reader.h"
#include "renewal_app/task/renewal_task_host.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace varnel::agent_team_app {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;

// The question's answer, kept in `into` once the dialog has closed.
QCoro::Task<void> askInto(QQuickItem* anchor, ResourceQuestion question, std::optional<bool>& into)
{
    // The result goes through a reference, so the caller's optional has to outlive the dialog. It
    // stays empty while the question is open, which lets a test tell "not answered" from "answered
    // no". The question is taken by value because the coroutine goes on after the caller's
    // expression has ended.
    into = co_await askResourceQuestion(anchor, std::move(question));
}

// Puts the button into a real scene on top of the feature that the base fixture provides, but
// feeds its monitor from a scripted reader and a fake clock. Process figures are therefore fixed,
// while the runs, worktrees and their checks come from the feature. A test calls build first, then
// usually starts a run and calls openWindow.
class ResourceManagerViewTest : public testing::TeamSceneTest {
protected:
    // The main window's task slot with the resource bar's button, on a screen of `size`.
    void build(QSize size = {1100, 860})
    {
        // The empty item named "bar" is the anchor: the button is created on it, and the question
        // dialogs are opened from it. The host around it owns the task slot that the forced
        // clean-up has to empty.
        scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(RenewalTaskHost {
            objectName: "host"
            anchors.fill: parent
            child: Item { objectName: "bar" }
        })"), QStringList{QStringLiteral("varnel.renewal_app")}, size);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        host = scene->find<renewal_app::RenewalTaskHost>(QStringLiteral("host"));
        ResourceManagerButtonModel::Options options;
        // The launcher is ignored because the scripted reader starts no process. The raw pointer
        // is kept before ownership passes to the caller, so a test can look at the reader later;
        // it is null until this factory has run.
        options.makeReader = [this](std::shared_ptr<core::ProcessLauncher>) {
            auto made = std::make_unique<testing::ScriptedResourceReader>();
            reader = made.get();
            const qint64 own = QCoreApplication::applicationPid();
            // The second process has the first as its parent, so it belongs to the application:
            // 180 MiB for the program itself and 40 MiB for the git child.
            made->table = {ResourceProcess{own, 1, 180 << 20, 4, QStringLiteral("s"), QStringLiteral("/usr/bin/varnel")},
                           ResourceProcess{own + 1, own, 40 << 20, 1, QStringLiteral("s"), QStringLiteral("/usr/bin/git status")}};
            // Memory, volume size and free space: 16, 500 and 120 GiB. The casts come before the
            // shifts because these values do not fit a 32-bit int.
            made->answer = {qint64(16) << 30, qint64(500) << 30, qint64(120) << 30};
            made->folders = {{bench.repository, qint64(3) << 30}};
            return made;
        };
        // Must equal the pid of the first process in the table above, or the application's own
        // usage would not be found. The core count is fixed too, since the note in the process
        // view prints it.
        options.monitor.ownPid = QCoreApplication::applicationPid();
        options.monitor.cores = 8;
        // Clock and timers share one fake time. These tests do not advance it, so no periodic
        // sample changes the figures between two expectations.
        options.monitor.clock = &monitorTime;
        options.monitor.timers = &monitorTime;
        // Both callbacks go back to the fixture each time they run, so a test may fill appRows
        // after build.
        view = makeResourceManagerButton(scene->item(QStringLiteral("bar")), feature.get(),
                                         [this] { return appRows; }, [this](QString path) { opened.append(path); }, options);
        button = view ? view->findChild<ResourceManagerButtonModel*>() : nullptr;
        ASSERT_NE(button, nullptr);
    }
    // The window is closed through its own button first, so the normal closing path runs even when
    // a test stopped halfway. The button is checked for null because build may have ended early.
    // The scene then goes here, while monitorTime and appRows, which the button was given, still
    // exist.
    ~ResourceManagerViewTest() override
    {
        if (button && button->window() && !button->window()->isClosed())
            press("resources.close");
        scene.reset();
    }

    void openWindow()
    {
        press(QStringLiteral("resources.open"));
        // The window and the first sample arrive separately, so both are awaited. Without the
        // second wait, a test could read rows that have no usage yet.
        ASSERT_TRUE(pumpUntil([&] { return scene->item(QStringLiteral("resources.window")) != nullptr; }));
        ASSERT_TRUE(pumpUntil([&] { return button->monitor() && button->monitor()->sampledAt().has_value(); }));
        settleScene();
    }
    ResourceWorkspace projectRow() const
    {
        ResourceWorkspace row;
        // The repository path starts with a slash itself, so the id has two in a row, as in
        // "project//w".
        row.id = QStringLiteral("project/") + bench.repository;
        row.groupPath = bench.repository;
        row.label = QFileInfo(bench.repository).fileName();
        row.path = bench.repository;
        row.kindLabel = QStringLiteral("등록된 프로젝트");
        return row;
    }

    varnel::testing::FakeTime monitorTime;
    renewal_app::RenewalTaskHost* host = nullptr;
    QQuickItem* view = nullptr;
    ResourceManagerButtonModel* button = nullptr;
    // Not owned; it is valid only as long as the monitor that took the reader lives.
    testing::ScriptedResourceReader* reader = nullptr;
    QList<ResourceWorkspace> appRows;
    QList<QString> opened;
};

TEST_F(ResourceManagerViewTest, OneWindowAtATimeAndTheButtonWaitsForTheMonitorToGo)
{
    build();
    appRows = {projectRow()};
    const QString runId = startRun({QStringLiteral("done\nscenario: commit_file a.txt one"), QStringLiteral("done")});
    settle();
    EXPECT_EQ(textOf(QStringLiteral("resources.open")), QStringLiteral("리소스 관리자"));
    openWindow();
    EXPECT_TRUE(button->isOpen());
    EXPECT_EQ(textOf(QStringLiteral("resources.open")), QStringLiteral("리소스 관리자 열림"));
    EXPECT_FALSE(scene->item(QStringLiteral("resources.open"))->property("isEnabled").toBool());
    // Calls the model directly, past the disabled state of the visible button, to show that the
    // model too refuses a second window. The route stack must still hold a single entry.
    button->press();
    settleScene();
    EXPECT_EQ(vexa_kit::OverlayRouteStack::rootOf(view)->names(), QStringList{QStringLiteral("resources.window")});

    // The process view.
    EXPECT_EQ(textOf(QStringLiteral("resources.note")), QStringLiteral("CPU: 전체 8코어 기준 · RSS: 실제 메모리 · 2초마다 갱신 · 앱과 하위 프로세스"));
    EXPECT_TRUE(scene->item(QStringLiteral("resources.application"))->isVisible());
    const QString task = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1");
    ASSERT_NE(scene->item(QStringLiteral("resources.row.") + task), nullptr);
    // The kind text of a task row ends with its branch, taken from the run's own snapshot rather
    // than written out here.
    EXPECT_TRUE(textOf(QStringLiteral("resources.row.kind.") + task).endsWith(QStringLiteral(" · ") + *this->task(runId, QStringLiteral("task-1")).branch));
    EXPECT_TRUE(scene->item(QStringLiteral("resources.row.sparkline.") + task)->isVisible()) << "1100 points wide";
    // Opens the application's row, so that the screenshot also shows the processes under it.
    press(QStringLiteral("resources.expand.application"));
    scene->saveScreenshots(QStringLiteral("resource_manager_processes"), animations);

    // The clean-up view: checks without sizes first.
    press(QStringLiteral("resources.cleanup"));
    // Not scanning is also true before the scan has begun, so the wait asks for a scanned row as
    // well. The limit is long because the checks look at real worktrees.
    ASSERT_TRUE(pumpUntil([&] { return !button->monitor()->scanning() && !button->monitor()->scanned().isEmpty(); }, 60s));
    settleScene();
    // Entering the view only checks the rows. Measuring folders is a separate step, so no disk
    // read has happened and the size still reads as not measured.
    EXPECT_EQ(reader->diskReads, 0);
    EXPECT_EQ(button->window()->title(), QStringLiteral("워크스페이스 정리"));
    EXPECT_EQ(textOf(QStringLiteral("resources.row.size.") + task), QStringLiteral("측정되지 않음"));
    EXPECT_EQ(textOf(QStringLiteral("resources.row.status.") + task), QStringLiteral("정리 가능 · 삭제 직전 다시 검사"));
    // Emits the checkbox's own signal with the new value instead of clicking on it. The count in
    // the delete button's label then shows that the selection reached the monitor.
    QMetaObject::invokeMethod(scene->item(QStringLiteral("resources.select.") + task), "changed", Q_ARG(QVariant, true));
    settleScene();
    EXPECT_EQ(textOf(QStringLiteral("resources.delete")), QStringLiteral("선택 항목 삭제 (1)"));
    scene->saveScreenshots(QStringLiteral("resource_manager_cleanup"), animations);

    // Closing disposes the monitor before the button comes back.
    QPointer<ResourceMonitor> monitor = button->monitor();
    // Records what the button says at the very moment the monitor is destroyed. An optional keeps
    // "never destroyed" apart from "destroyed after the button was free": only true proves that
    // the monitor went while the button still counted as open. The QPointer turns null by itself,
    // where a raw pointer would dangle.
    std::optional<bool> openWhileDisposed;
    QObject::connect(monitor, &QObject::destroyed, [&] { openWhileDisposed = button->isOpen(); });
    press(QStringLiteral("resources.close"));
    ASSERT_TRUE(pumpUntil([&] { return !button->isOpen(); }));
    EXPECT_EQ(openWhileDisposed, true);
    EXPECT_TRUE(monitor.isNull());
    settleScene();
    EXPECT_EQ(scene->item(QStringLiteral("resources.window")), nullptr);
    EXPECT_TRUE(scene->item(QStringLiteral("resources.open"))->property("isEnabled").toBool());
    EXPECT_EQ(textOf(QStringLiteral("resources.open")), QStringLiteral("리소스 관리자"));
}

TEST_F(ResourceManagerViewTest, OnANarrowScreenTheRowsHaveNoSparklines)
{
    // At 850 points the sparkline item still exists but is hidden, so the test asks for its
    // visibility and not for its absence. The 1100 points of the first test are the opposite case.
    build({850, 700});
    const QString runId = startRun({QStringLiteral("done")});
    settle();
    openWindow();
    const QString task = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1");
    ASSERT_NE(scene->item(QStringLiteral("resources.row.") + task), nullptr);
    EXPECT_FALSE(scene->item(QStringLiteral("resources.row.sparkline.") + task)->isVisible());
}

TEST_F(ResourceManagerViewTest, ABlockedWorktreeIsForcedAndItsTaskLeavesTheSlot)
{
    build();
    const QString runId = startRun({QStringLiteral("done\nscenario: commit_file a.txt one")});
    settle();
    const TeamTaskSnapshot done = task(runId, QStringLiteral("task-1"));
    ASSERT_TRUE(done.worktreePath);
    // An untracked file is enough to block the ordinary removal; the commit made by the run is not
    // what stops it.
    QFile scratch(*done.worktreePath + QStringLiteral("/scratch.txt"));
    ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    scratch.close();
    const QString id = QStringLiteral("agent-team/") + runId + QStringLiteral("/task-1");
    // Puts the task into the slot before the clean-up, so there is something to be removed from
    // it. The page is a bare object, since only the open id matters here. The next check also
    // shows that the terminal id and the row id are the same string.
    host->controller()->open(agentTeamTerminalId(runId, QStringLiteral("task-1")),
                             renewal_app::RenewalTaskController::PageBuilder([] { return std::make_shared<QObject>(); }));
    ASSERT_EQ(host->controller()->openId(), id);

    openWindow();
    press(QStringLiteral("resources.cleanup"));
    // Waits for this very row, because the text and buttons below are read from its check result.
    ASSERT_TRUE(pumpUntil([&] { return !button->monitor()->scanning() && button->monitor()->scanned().contains(id); }, 60s));
    settleScene();
    EXPECT_EQ(textOf(QStringLiteral("resources.row.status.") + id), WorktreeHasChanges::message());
    // A blocked row cannot be selected for the ordinary deletion; the only way left is its own
    // force button.
    EXPECT_FALSE(scene->item(QStringLiteral("resources.select.") + id)->property("isEnabled").toBool());
    ASSERT_TRUE(scene->item(QStringLiteral("resources.force.") + id)->isVisible());
    EXPECT_EQ(textOf(QStringLiteral("resources.force.") + id), QStringLiteral("강제 정리…"));

    press(QStringLiteral("resources.force.") + id);
    ASSERT_TRUE(pumpUntil([&] { return scene->item(QStringLiteral("team.force.dialog")) != nullptr; }));
    settleScene();
    EXPECT_TRUE(textOf(QStringLiteral("team.force.changes")).contains(QStringLiteral("scratch.txt")));
    QQuickItem* input = scene->item(QStringLiteral("team.force.input"));
    ASSERT_NE(input, nullptr);
    // The named item wraps the real text field, so the field is searched by its class name, which
    // needs no private Qt header. It must have the focus before the text is typed, or the keys
    // would not reach it.
    for (QQuickItem* inner : input->findChildren<QQuickItem*>())
        if (inner->inherits("QQuickTextInput"))
            inner->forceActiveFocus();
    // Typing this word is what enables the confirm button, checked just below.
    scene->type(QStringLiteral("삭제"));
    settleScene();
    ASSERT_TRUE(scene->item(QStringLiteral("team.force.confirm"))->property("isEnabled").toBool());
    press(QStringLiteral("team.force.confirm"));
    // The folder is looked up on disk first, so the test proves a real removal and not merely a
    // closed dialog. The dialog closes afterwards, and the scene is settled inside the wait so
    // that it can finish. If it stays open, its message is printed as the reason.
    ASSERT_TRUE(pumpUntil([&] { return !QFileInfo::exists(*done.worktreePath); }, 60s));
    ASSERT_TRUE(pumpUntil([&] {
        settleScene();
        return scene->item(QStringLiteral("team.force.dialog")) == nullptr;
    })) << textOf(QStringLiteral("team.force.message")).toStdString();
    settleScene();
    EXPECT_EQ(host->controller()->openId(), std::nullopt) << "the removed task's terminal left the task slot";
    EXPECT_EQ(scene->item(QStringLiteral("resources.row.") + id), nullptr);
    EXPECT_TRUE(button->isOpen()) << "the window stays after a forced clean-up";
}

TEST_F(ResourceManagerViewTest, AFailedOpeningIsReportedAndTheButtonComesBack)
{
    build();
    // Closing the feature first is what makes the opening fail. The close is awaited, so the
    // button surely meets a closed feature.
    varnel::testing::runTask(feature->close(), std::chrono::seconds(30));
    press(QStringLiteral("resources.open"));
    ASSERT_TRUE(pumpUntil([&] { return scene->item(QStringLiteral("resources.failure")) != nullptr; }));
    settleScene();
    // The prefix is how a state error reads as text; the rest comes from the feature, so the two
    // cannot drift apart.
    EXPECT_EQ(textOf(QStringLiteral("resources.failure.text")), QStringLiteral("Bad state: ") + AgentTeamFeature::closedMessage());
    EXPECT_EQ(scene->item(QStringLiteral("resources.window")), nullptr);
    // A failed opening must not leave the button marked as open, or the user could not try again.
    EXPECT_FALSE(button->isOpen());
    press(QStringLiteral("resources.failure.close"));
    ASSERT_TRUE(pumpUntil([&] {
        settleScene();
        return scene->item(QStringLiteral("resources.failure")) == nullptr;
    }));
    EXPECT_TRUE(scene->item(QStringLiteral("resources.open"))->property("isEnabled").toBool());
}

TEST_F(ResourceManagerViewTest, OnlyTheConfirmButtonOfAQuestionAnswersYes)
{
    build();
    QQuickItem* anchor = scene->item(QStringLiteral("bar"));
    const ResourceQuestion question{QStringLiteral("실행을 중지할까요?"), QStringLiteral("터미널 1\n터미널 프로세스를 종료합니다."), QStringLiteral("중지")};
    // Cancel and confirm run one after the other on the same anchor, each with a fresh optional.
    // The second round thus also shows that a question can be asked again after the first was
    // closed.
    for (const auto& [key, expected] : {std::pair{QStringLiteral("resources.cancel"), false}, std::pair{QStringLiteral("resources.confirm"), true}}) {
        std::optional<bool> answer;
        QCoro::Task<void> asked = askInto(anchor, question, answer);
        // The dialog appears only after the coroutine has started it, so its texts are read after
        // this wait.
        ASSERT_TRUE(pumpUntil([&] { return scene->item(QStringLiteral("resources.question")) != nullptr; }));
        settleScene();
        EXPECT_EQ(textOf(QStringLiteral("resources.question.body")), question.body);
        EXPECT_EQ(textOf(QStringLiteral("resources.confirm")), QStringLiteral("중지"));
        press(key);
        ASSERT_TRUE(pumpUntil([&] {
            settleScene();
            return answer.has_value();
        })) << key.toStdString();
        EXPECT_EQ(*answer, expected) << key.toStdString();
    }
    // Escape closes it too, and that is no.
    std::optional<bool> escaped;
    QCoro::Task<void> asked = askInto(anchor, question, escaped);
    ASSERT_TRUE(pumpUntil([&] { return scene->item(QStringLiteral("resources.question")) != nullptr; }));
    settleScene();
    scene->key(Qt::Key_Escape);
    ASSERT_TRUE(pumpUntil([&] {
        settleScene();
        return escaped.has_value();
    }));
    // The wait above has already shown that there is an answer, so this reads false as a real "no"
    // and not as a missing value.
    EXPECT_FALSE(*escaped);
}

} // namespace
} // namespace varnel::agent_team_app
