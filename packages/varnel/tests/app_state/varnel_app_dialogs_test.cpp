/*
 * Opens the app state's departure, sign-out and deployment trust dialogs in a real window and
 * answers them by button or key. The coroutine helpers start a question and write its outcome into
 * a shared slot. A test then settles the scene so that the dialog is up, checks its text, presses
 * a button and pumps the event loop until the slot is filled. The scene has to exist before the
 * state, because the workbench takes its context item from it.
 */
#include "varnel/tests/app_state/varnel_ade_app_fixture.h"

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// An empty slot means that the question is still open, which keeps it apart from an answer of
// false. The slot is shared, so the coroutine has a valid place to write even if the test has let
// go of its own pointer.
QCoro::Task<void> departInto(VarnelAdeAppState* state, QString name, std::shared_ptr<std::optional<bool>> out)
{
    const bool answered = co_await state->_prepareTeamWorkspaceChange(std::move(name));
    *out = answered;
}

// The flag turns true only after _signOut() has come to its end, so it stays false for as long as
// the sign-out waits for something.
QCoro::Task<void> signOutInto(VarnelAdeAppState* state, QQuickItem* context, std::shared_ptr<bool> done)
{
    co_await state->_signOut(context);
    *done = true;
}

// A refusal comes as a DeploymentFailure and consent as a plain return; this turns the two into
// false and true. The callable is taken by value, so it lives in the coroutine's frame while the
// question is open.
QCoro::Task<void> ensureInto(std::function<QCoro::Task<void>(QString)> ensure, QString path, std::shared_ptr<std::optional<bool>> passed)
{
    try {
        co_await ensure(std::move(path));
        *passed = true;
    } catch (const DeploymentFailure&) {
        *passed = false;
    }
}

// The app state's own dialogs, shown in a real window over the kit's dialog route.
class VarnelAppDialogsTest : public VarnelAdeAppFixture {
protected:
    void makeScene()
    {
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.varnel")}, QSize(640, 480));
        ASSERT_TRUE(scene->ok()) << scene->errors();
    }
    // Clearing the three callbacks takes away the fixture's ready answers, so the state has to
    // show its own dialogs. The context is set from view(), which is why makeScene() comes first.
    void makeStateWithOwnDialogs(std::optional<QString> root)
    {
        VarnelAdeAppInputs inputs = appInputs(std::move(root));
        inputs.askDeparture = {};
        inputs.showSignOutFailure = {};
        inputs.askTrust = {};
        state = std::make_unique<VarnelAdeAppState>(std::move(inputs));
        bench()->context = view();
    }
    QQuickItem* view() const { return scene->item(QStringLiteral("view")); }
    QQuickItem* item(const char* key) const { return scene->item(QLatin1String(key)); }
    // Four steps of 100 ms give a dialog 400 ms of scene time to open or close before a test looks
    // at it.
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            scene->step(100ms);
        scene->grab();
    }
    // Depth of the window's route stack: 1 while a single dialog is up, 0 when none is.
    int routes() const { return int(vexa_kit::OverlayRouteStack::rootOf(view())->depth()); }
    // Invokes pressed by name and sends no mouse event, so the button's position does not matter.
    // It settles afterwards, so the effect of the press is in place when the call returns.
    void press(const char* key)
    {
        ASSERT_NE(item(key), nullptr) << key;
        QMetaObject::invokeMethod(item(key), "pressed");
        settle();
    }

    std::unique_ptr<KitScene> scene;
};

TEST_F(VarnelAppDialogsTest, TheDepartureQuestionCountsTeamTasksAndManagedSessionsAndStayingKeepsThemRunning)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    // Two running team tasks and the one live managed session set below give 2 + 1 = 3, the number
    // that the question's text has to name.
    features->nextRunning = 2;
    makeStateWithOwnDialogs(alpha);
    // Managed sessions are made on demand, so this call comes before their live count is set.
    state->_managedSessions();
    features->managed->live = 1;
    auto answer = std::make_shared<std::optional<bool>>();
    QCoro::Task<void> pending = departInto(state.get(), QStringLiteral("디자인팀"), answer);
    settle();
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(item("varnel.app.departure_dialog")->property("title").toString(), u"작업 공간을 바꿀까요?");
    EXPECT_EQ(item("varnel.app.departure_dialog.text")->property("text").toString(),
              u"진행 중인 에이전트 작업 3개를 멈추고 디자인팀 작업 공간으로 옮겨요. 저장하지 않은 내용은 이어서 확인합니다.");
    scene->saveScreenshots(QStringLiteral("app_state_departure_question"), animations);

    press("varnel.app.departure_dialog.stay");
    ASSERT_TRUE(pumpUntil([&] { return answer->has_value(); }));
    EXPECT_EQ(*answer, false);
    // Staying must not touch the features: closing the team would have left agentTeam.close in the
    // journal.
    EXPECT_TRUE(features->journal.events.isEmpty());

    // Escape is another way of closing it, which also stays.
    answer->reset();
    QCoro::Task<void> again = departInto(state.get(), QStringLiteral("디자인팀"), answer);
    settle();
    scene->key(Qt::Key_Escape);
    settle();
    ASSERT_TRUE(pumpUntil([&] { return answer->has_value(); }));
    EXPECT_EQ(*answer, false);

    answer->reset();
    QCoro::Task<void> going = departInto(state.get(), QStringLiteral("디자인팀"), answer);
    settle();
    // Going is the answer that lets the features close, so this time the journal has to hold the
    // team's close event.
    press("varnel.app.departure_dialog.go");
    ASSERT_TRUE(pumpUntil([&] { return answer->has_value(); }));
    EXPECT_EQ(*answer, true);
    EXPECT_TRUE(features->journal.events.contains(QStringLiteral("agentTeam.close")));
    scene.reset();
}

TEST_F(VarnelAppDialogsTest, ARefusedSignOutSaysItCouldNotFinishUntilConfirmed)
{
    vexa_kit::ManualAnimationDriver animations;
    makeScene();
    signOutAnswer = false;
    makeStateWithOwnDialogs(alpha);
    auto done = std::make_shared<bool>(false);
    QCoro::Task<void> pending = signOutInto(state.get(), view(), done);
    settle();
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(item("varnel.app.sign_out_failure")->property("title").toString(), u"로그아웃을 마치지 못했어요");
    EXPECT_EQ(item("varnel.app.sign_out_failure.text")->property("text").toString(), u"실행 중인 작업과 연결 상태를 확인하고 다시 시도해 주세요.");
    // The state was made with alpha as its root. That root is already cleared while the failure
    // dialog is up, and the refusal has not brought it back.
    EXPECT_EQ(state->root(), std::nullopt);
    scene->saveScreenshots(QStringLiteral("app_state_sign_out_failure"), animations);
    // The sign-out is still waiting for the dialog here. It ends only after the confirmation, and
    // signingOut() is false again by then.
    EXPECT_FALSE(*done);
    press("varnel.app.sign_out_failure.ok");
    ASSERT_TRUE(pumpUntil([&] { return *done; }));
    EXPECT_FALSE(state->signingOut());
    scene.reset();
}

TEST_F(VarnelAppDialogsTest, DeploymentAsksForTrustInTheWorkbenchWithItsNoteAndRemembersTheAnswer)
{
    makeScene();
    makeStateWithOwnDialogs(alpha);
    state->_deployments();
    // This is the callback that the state hands to its deployments. Calling it directly raises the
    // trust question without running a deployment.
    const auto ensure = state->deploymentInputs().ensureTrust;
    auto passed = std::make_shared<std::optional<bool>>();
    QCoro::Task<void> cancelled = ensureInto(ensure, alpha, passed);
    settle();
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(item("varnel.workspace_trust.card.restricted_note")->property("text").toString(), VarnelAdeAppState::deploymentTrustNote);
    press("varnel.workspace_trust.card.cancel");
    ASSERT_TRUE(pumpUntil([&] { return passed->has_value(); }));
    EXPECT_EQ(*passed, false);
    // Trust is recorded for a repository key and not for a path, so the path is resolved first.
    const core::RepositoryKey key = workspace::RepositoryResolver().locate(alpha).key;
    // Cancelling is not stored as a refusal. No record is left, so the next call asks again.
    EXPECT_EQ(runTask(settings_app::WorkspaceTrustStore(&preferences).recordFor(key)), std::nullopt);

    passed->reset();
    QCoro::Task<void> trusting = ensureInto(ensure, alpha, passed);
    settle();
    press("varnel.workspace_trust.card.trust");
    ASSERT_TRUE(pumpUntil([&] { return passed->has_value(); }));
    EXPECT_EQ(*passed, true);
    const std::optional<settings_app::WorkspaceTrustRecord> stored = runTask(settings_app::WorkspaceTrustStore(&preferences).recordFor(key));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->trust, core::WorkspaceTrust::trusted);
    // The stored reason is opened, even though a deployment raised the question.
    EXPECT_EQ(stored->reason, settings_app::TrustReason::opened);

    // Trusted now: no question.
    passed->reset();
    QCoro::Task<void> again = ensureInto(ensure, alpha, passed);
    settle();
    EXPECT_EQ(routes(), 0);
    ASSERT_TRUE(pumpUntil([&] { return passed->has_value(); }));
    EXPECT_EQ(*passed, true);
    scene.reset();
}

} // namespace
} // namespace varnel::app::testing
