// The verification pane as the workbench's bottom pane shows it, over a whole agent-team feature:
// its messages, the action rules against real tasks, a verification with its result lines (saved
// as a screenshot under screenshots/), the large-text buttons and the ways to the board and the
// project list.
#include "agent_team_app/pages/team_verification_pane_model.h"

#include "agent_team_app/tests/pages/navigation_recorder.h"
#include "agent_team_app/tests/pages/team_scene_fixture.h"

#include <QFile>
#include <QFont>
#include <QQmlComponent>

namespace varnel::agent_team_app {
namespace {

using namespace std::chrono_literals;
using renewal_app::RenewalDestination;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Puts the real pane model and its QML view into a scene over the fixture's feature. A test calls
// show first, since select, press and settleScene use the scene, and then pumps until the pane
// reaches the case it needs, because opening and loading finish on the event loop. Work that has
// to stay unfinished is held by a file that the test creates beforehand and that the destructor
// removes.
class TeamVerificationPaneViewTest : public testing::TeamSceneTest {
protected:
    ~TeamVerificationPaneViewTest() override
    {
        // The hold files go first: a held task or verification ends only once its file is gone, so
        // the waits below would otherwise run into their timeouts.
        QFile::remove(bench.holdPath());
        QFile::remove(holdTask());
        // The pane is null when show was never reached, and its controller can be null too, so
        // both are checked before the wait.
        if (pane && pane->controller())
            pumpUntil([&] { return !pane->controller()->inProgress(); }, 30s);
        settle();
        // The view and its model go while the feature is still open; the base fixture closes the
        // feature after this destructor.
        scene.reset();
    }

    // The pane over `root` inside a window that takes navigation requests; `textScale` as the user set it.
    void show(std::optional<QString> root, double textScale = 1.0)
    {
        scene = std::make_unique<vexa_kit::KitScene>(
            QStringLiteral("TextScaleScope { objectName: \"home\"; anchors.fill: parent; factor: %1 }").arg(textScale), QStringList{},
            QSize(820, 420));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // Given its parent in the constructor, the recorder is both owned by and placed in the
        // scope item. It sits between the scope and the pane, so requests from the pane meet it on
        // the way up.
        window = new testing::NavigationRecorder(scene->item(QStringLiteral("home")));
        window->setSize(QSizeF(820, 420));
        pane = new TeamVerificationPaneModel(feature.get(), std::move(root));
        // Placed before it completes, as a Loader places it, so it reads the scopes above from the start.
        QQmlComponent component(&scene->engine(), QUrl(QStringLiteral("qrc:/varnel/agent_team_app/TeamVerificationPane.qml")));
        // beginCreate leaves the component incomplete until completeCreate, which gives time to
        // set parent and model first. It returns null when the QML fails to load, and the
        // assertion then prints the component's errors.
        QObject* made = component.beginCreate(scene->engine().rootContext());
        auto* view = qobject_cast<QQuickItem*>(made);
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        // Owned by the window as well as placed in it, so the scene's end takes the pane with it.
        view->setParent(window);
        view->setParentItem(window);
        view->setProperty("model", QVariant::fromValue(pane.data()));
        component.completeCreate();
        // From here the view owns the model, so resetting the scene deletes window, view and model
        // together and the guarded pointer turns null.
        pane->setParent(view);
        view->setSize(window->size());
        settleScene();
    }
    // False for an item that does not exist as well as for a hidden one, so a negative check does
    // not tell the two apart. Visibility includes the item's ancestors.
    bool visible(const QString& key) const
    {
        QQuickItem* item = scene->item(key);
        return item && item->isVisible();
    }
    // Tests use this controller to watch what the pane does, for example to see inProgress turn
    // true after the run button is pressed.
    TeamVerificationController* checks() { return runTask(feature->openChecks()); }
    // Selects through the controller instead of the pane's list. If no target matches, nothing is
    // selected and no failure is raised here; the mistake shows up in the caller's later
    // expectations.
    void select(const QString& runId, const QString& taskId)
    {
        for (const TeamVerificationController::Target& target : checks()->targets(bench.repository))
            if (target.run.id == runId && target.task.id == taskId)
                runTask(checks()->select(bench.repository, target));
        settleScene();
    }
    // Holds an agent task whose scenario loops on this file, whereas the bench's own hold path
    // holds a verification.
    QString holdTask() const { return dir.path() + QStringLiteral("/hold-task"); }

    // Owned by the scene, so it must not be used after the scene is reset.
    testing::NavigationRecorder* window = nullptr;
    QPointer<TeamVerificationPaneModel> pane;
};

TEST_F(TeamVerificationPaneViewTest, WithoutAWorkspaceItLoadsAndThenAsksForAProject)
{
    show(std::nullopt);
    // The model was made just now; the controller opens on the loop.
    EXPECT_TRUE(pumpUntil([&] { return pane->paneCase() == QLatin1String("noProject"); }));
    settleScene();
    EXPECT_EQ(textOf(QStringLiteral("team.verification.message.title")), QStringLiteral("열린 프로젝트 없음"));
    EXPECT_EQ(textOf(QStringLiteral("team.verification.message.line")), QStringLiteral("프로젝트를 열고 작업을 선택해 주세요."));
    EXPECT_FALSE(visible(QStringLiteral("team.verification.scroll")));

    // Read straight after construction, before the event loop has turned, so the controller cannot
    // have opened yet and the model still reports opening.
    TeamVerificationPaneModel opening(feature.get(), std::nullopt);
    EXPECT_EQ(opening.paneCase(), QStringLiteral("opening"));
    EXPECT_EQ(opening.messageTitle(), QStringLiteral("검증 기록을 불러오는 중…"));
    // Without a feature the open fails. The model has a root here, which shows that openFailed
    // comes ahead of the cases that look at the project.
    TeamVerificationPaneModel without(nullptr, bench.repository);
    ASSERT_TRUE(pumpUntil([&] { return without.paneCase() == QLatin1String("openFailed"); }));
    EXPECT_EQ(without.messageTitle(), QStringLiteral("검증 기록을 열지 못했어요"));
    EXPECT_EQ(without.messageLine(), QStringLiteral("멀티에이전트에서 작업 기록을 확인해 주세요."));
}

TEST_F(TeamVerificationPaneViewTest, AnUnreadableRecordIsKeptAndCanBeReadAgain)
{
    ASSERT_TRUE(QDir().mkpath(bench.teamDirectory()));
    // Written before the pane is shown, so the first load meets JSON that breaks off inside the
    // history array.
    QFile broken(bench.teamDirectory() + QLatin1Char('/') + QLatin1String(verificationFileName));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"version\": 1, \"history\": [");
    broken.close();
    show(bench.repository);
    ASSERT_TRUE(pumpUntil([&] { return pane->paneCase() == QLatin1String("loadFailed"); }));
    settleScene();
    EXPECT_TRUE(visible(QStringLiteral("team.verification.reload")));
    EXPECT_EQ(scene->item(QStringLiteral("team.verification.reload"))->height(), 40);
    // The bytes must be exactly those written: a failed load must not replace the record with an
    // empty one.
    ASSERT_TRUE(broken.open(QIODevice::ReadOnly));
    EXPECT_EQ(broken.readAll(), QByteArray("{\"version\": 1, \"history\": ["));
    broken.close();
    // With the file gone, reading again succeeds and leads to the view, so a missing record counts
    // as no history and not as a failure.
    ASSERT_TRUE(QFile::remove(broken.fileName()));
    press(QStringLiteral("team.verification.reload"));
    ASSERT_TRUE(pumpUntil([&] { return pane->paneCase() == QLatin1String("view"); }));
}

TEST_F(TeamVerificationPaneViewTest, ARunningTaskCannotBeVerifiedYet)
{
    // The file has to exist before the run starts. Otherwise the scenario's loop would end at once
    // and the task might be over before it is seen running.
    QFile hold(holdTask());
    ASSERT_TRUE(hold.open(QIODevice::WriteOnly));
    hold.close();
    const QString runId = startRun({QStringLiteral("held\nscenario: while [ -e '%1' ]; do sleep 0.05; done").arg(holdTask())});
    ASSERT_TRUE(pumpUntil([&] { return task(runId, QStringLiteral("task-1")).status == TeamTaskStatus::running; }, 60s));
    show(bench.repository);
    ASSERT_TRUE(pumpUntil([&] { return pane->paneCase() == QLatin1String("view"); }));
    settleScene();
    EXPECT_EQ(textOf(QStringLiteral("team.verification.select")), QStringLiteral("검증할 작업 선택"));
    EXPECT_EQ(textOf(QStringLiteral("team.verification.hint")),
              QStringLiteral("멀티에이전트에서 실행한 작업을 골라 주세요. 결과는 작업 폴더에서 검증한 시점의 기록이에요."));
    // The selection changes the hint from asking for a task to saying that the agent has to
    // finish. The run button stays visible but disabled.
    select(runId, QStringLiteral("task-1"));
    EXPECT_EQ(textOf(QStringLiteral("team.verification.select")), QStringLiteral("작업 1 · Claude Code"));
    EXPECT_EQ(textOf(QStringLiteral("team.verification.summary")), QStringLiteral("검증 전"));
    ASSERT_TRUE(visible(QStringLiteral("team.verification.run")));
    EXPECT_FALSE(scene->item(QStringLiteral("team.verification.run"))->property("isEnabled").toBool());
    EXPECT_EQ(textOf(QStringLiteral("team.verification.hint")), QStringLiteral("에이전트 작업이 끝난 뒤 검증할 수 있어요."));
}

TEST_F(TeamVerificationPaneViewTest, AnotherTasksVerificationHoldsTheActionAndTheResultsFollow)
{
    // The first task commits a file and the second changes nothing. Both must be over before the
    // pane is used, because a running task cannot be verified.
    const QString runId = startRun({QStringLiteral("done\nscenario: commit_file a.txt one"), QStringLiteral("done")});
    settle();
    show(bench.repository);
    ASSERT_TRUE(pumpUntil([&] { return pane->paneCase() == QLatin1String("view"); }));
    select(runId, QStringLiteral("task-1"));
    ASSERT_TRUE(scene->item(QStringLiteral("team.verification.run"))->property("isEnabled").toBool());

    // Created before the button is pressed, so the verification stays in progress while the other
    // task is chosen.
    QFile hold(bench.holdPath());
    ASSERT_TRUE(hold.open(QIODevice::WriteOnly));
    hold.close();
    press(QStringLiteral("team.verification.run"));
    ASSERT_TRUE(pumpUntil([&] { return checks()->inProgress(); }));
    settleScene();
    EXPECT_TRUE(visible(QStringLiteral("team.verification.cancel")));

    // The second task, chosen from the list below the selector.
    press(QStringLiteral("team.verification.select"));
    // The list's items are keyed by run and task id, and they are waited for because they exist
    // only some time after the selector is pressed.
    const QString second = QStringLiteral("team.verification.task.") + runId + QStringLiteral(".task-2");
    ASSERT_TRUE(pumpUntil([&] { return scene->item(second) != nullptr; }));
    EXPECT_EQ(textOf(second), QStringLiteral("작업 2 · Claude Code"));
    press(second);
    ASSERT_TRUE(pumpUntil([&] { return pane->selectorText() == QStringLiteral("작업 2 · Claude Code"); }));
    settleScene();
    // Only the selection has changed, while the first task's verification still runs. The message
    // takes the place of both buttons, so that verification can be cancelled only from its own
    // task.
    EXPECT_TRUE(visible(QStringLiteral("team.verification.other")));
    EXPECT_EQ(textOf(QStringLiteral("team.verification.other")), QStringLiteral("다른 작업을 검증하고 있어요."));
    EXPECT_FALSE(visible(QStringLiteral("team.verification.run")));
    EXPECT_FALSE(visible(QStringLiteral("team.verification.cancel")));

    ASSERT_TRUE(QFile::remove(bench.holdPath()));
    ASSERT_TRUE(pumpUntil([&] { return !checks()->inProgress(); }, 60s));
    // Back to the first task, the one that has an attempt to show; with nothing in progress the
    // action is run again.
    select(runId, QStringLiteral("task-1"));
    ASSERT_TRUE(visible(QStringLiteral("team.verification.run")));
    const std::optional<TeamVerification> attempt = checks()->latest(*checks()->selected(bench.repository));
    ASSERT_TRUE(attempt);
    // The expected lines come from the stored attempt through the formatting function, so this
    // checks that the pane shows the record, whatever the outcome of each check.
    for (const TeamCheckResult& result : attempt->results())
        EXPECT_EQ(textOf(QStringLiteral("team.verification.result.") + enumName(result.check)), teamCheckResultLine(result));
    QQuickItem* line = scene->item(QStringLiteral("team.verification.result.analyze"));
    EXPECT_EQ(line->property("font").value<QFont>().pixelSize(), 13);
    // The line height is in pixels, the font size of 13 times 1.8, which is 23.4.
    EXPECT_DOUBLE_EQ(line->property("lineHeight").toDouble(), 13 * 1.8);
    EXPECT_EQ(textOf(QStringLiteral("team.verification.summary")), teamVerificationSummary(attempt));
    EXPECT_EQ(textOf(QStringLiteral("team.verification.attempt")), QStringLiteral("검증 시점의 결과 · 1번째 실행"));
    scene->saveScreenshots(QStringLiteral("team_verification_pane_results"), animations);
}

TEST_F(TeamVerificationPaneViewTest, LargeTextMakesTallButtonsAndTheWaysOutReachTheWindow)
{
    // The fixture's trust callback reads this member when it is asked, so it must be set before
    // the verification is requested.
    trust = core::WorkspaceTrust::untrusted;
    const QString runId = startRun({QStringLiteral("done")});
    settle();
    // 1.6 lies above the 1.5 step, so the buttons checked below are 56 high instead of 32.
    show(bench.repository, 1.6);
    ASSERT_TRUE(pumpUntil([&] { return pane->paneCase() == QLatin1String("view"); }));
    select(runId, QStringLiteral("task-1"));
    EXPECT_EQ(scene->item(QStringLiteral("team.verification.pane"))->property("textScale").toDouble(), 1.6);
    EXPECT_EQ(scene->item(QStringLiteral("team.verification.pane"))->property("buttonHeight").toDouble(), 56);
    EXPECT_EQ(scene->item(QStringLiteral("team.verification.select"))->height(), 56);
    EXPECT_EQ(scene->item(QStringLiteral("team.verification.run"))->height(), 56);

    press(QStringLiteral("team.verification.board"));
    EXPECT_EQ(window->destinations, QList<RenewalDestination>{RenewalDestination::board});

    press(QStringLiteral("team.verification.run"));
    // In an untrusted repository, pressing run leads to the untrusted state, and the pane then
    // offers the trust button.
    ASSERT_TRUE(pumpUntil([&] { return checks()->untrusted(); }, 60s));
    settleScene();
    ASSERT_TRUE(visible(QStringLiteral("team.verification.trust")));
    EXPECT_EQ(scene->item(QStringLiteral("team.verification.trust"))->height(), 56);
    press(QStringLiteral("team.verification.trust"));
    // The recorder keeps every request, so the board from the earlier press is still first and the
    // trust button adds apps after it.
    EXPECT_EQ(window->destinations, (QList<RenewalDestination>{RenewalDestination::board, RenewalDestination::apps}));
}

} // namespace
} // namespace varnel::agent_team_app
