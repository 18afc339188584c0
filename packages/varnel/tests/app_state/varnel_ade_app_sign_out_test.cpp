/*
 * Follows a sign-out from the confirmation to the end of the account session. _signOut confirms
 * with the amount of running work, closes the workspace through the workbench, closes the features
 * and then ends the session. The tests stop it at different points and check what was left
 * untouched or put back. Closes are read from the journal, while calls to the account, the notices
 * and the failure message are read from fixture counters.
 */
#include "varnel/tests/app_state/varnel_ade_app_fixture.h"

#include <QCoroTimer>
#include <QQuickWindow>

namespace varnel::app::testing {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class VarnelAdeAppSignOutTest : public VarnelAdeAppFixture {
protected:
    // _signOut does nothing for a context outside a window, so the anchor gets one. It is declared
    // after the window and is therefore destroyed before it.
    VarnelAdeAppSignOutTest() { anchor.setParentItem(window.contentItem()); }

    QQuickWindow window;
    QQuickItem anchor;
};

TEST_F(VarnelAdeAppSignOutTest, PressingTwiceShowsOneConfirmationWithTheRunningCount)
{
    features->nextRunning = 2;
    makeState(alpha);
    state->_managedSessions();
    features->managed->live = 1;
    signOutConfirmed = false;
    VarnelAdeAppInputs inputs = appInputs(alpha);
    // The first confirmation stays open until the loop turns once more.
    auto slowConfirm = [this](QQuickItem*, int running) -> QCoro::Task<bool> {
        signOutQuestions.append(running);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_return false;
    };
    // Ends the first state before its successor is built, so that the two do not overlap on one
    // controller.
    state.reset();
    inputs.confirmSignOut = slowConfirm;
    state = std::make_unique<VarnelAdeAppState>(std::move(inputs));
    state->_managedSessions();
    features->managed->live = 1;

    // The task starts at once and pauses inside the slow confirmation, so signingOut is already
    // true when the second press arrives.
    QCoro::Task<void> first = state->_signOut(&anchor);
    EXPECT_TRUE(state->signingOut());
    runTask(state->_signOut(&anchor));
    runTask(std::move(first));
    // 2 running tasks and 1 live conversation make 3. A second entry would mean that the second
    // press had asked as well.
    EXPECT_EQ(signOutQuestions, QList<int>({3}));
    EXPECT_FALSE(state->signingOut());
    EXPECT_EQ(accountSignOuts, 0);
}

TEST_F(VarnelAdeAppSignOutTest, CancellingTheDispositionKeepsTheAccountAndTheWorkspace)
{
    nextUnsaved = true;
    nextDisposition = Disposition::cancel;
    makeState(alpha);
    runTask(state->_signOut(&anchor));
    EXPECT_EQ(accountSignOuts, 0);
    EXPECT_EQ(state->root(), alpha);
    EXPECT_FALSE(features->team()->closed);
    // The cancel came before the finish step, so no feature wrote an entry after the workbench's
    // own.
    EXPECT_EQ(features->journal.events, QStringList({QStringLiteral("workbench.close closeWorkspace ")}));
    EXPECT_FALSE(state->signingOut());
}

TEST_F(VarnelAdeAppSignOutTest, ASuccessfulSignOutClosesTheFeaturesThenClearsNoticesThenEndsTheSession)
{
    makeState(alpha);
    state->_operationalLogs();
    runTask(state->_signOut(&anchor));
    EXPECT_EQ(accountSignOuts, 1);
    EXPECT_EQ(notificationClears, 1);
    EXPECT_EQ(signOutFailures, 0);
    // Managed sessions and deployments were not made in this test, so they leave no entries.
    EXPECT_EQ(features->journal.events,
              QStringList({QStringLiteral("workbench.close closeWorkspace "), QStringLiteral("logs.suspend"), QStringLiteral("screenshots.close"),
                           QStringLiteral("agentTeam.close")}));
}

TEST_F(VarnelAdeAppSignOutTest, ARefusedSignOutLeavesNoWorkspaceShowsTheFailureAndTheAgentTeamOpensAgain)
{
    signOutAnswer = false;
    makeState(alpha);
    runTask(state->_signOut(&anchor));
    EXPECT_EQ(accountSignOuts, 1);
    // The workspace was released before the account was asked, so the refusal finds the root
    // already empty.
    EXPECT_EQ(state->root(), std::nullopt);
    EXPECT_EQ(signOutFailures, 1);
    // The closed team was let go (its close asked once more, which a closed team answers at once) and a
    // fresh one put in its place.
    EXPECT_TRUE(features->journal.events.contains(QStringLiteral("agentTeam.close")));
    ASSERT_EQ(features->teams.size(), 2);
    EXPECT_NO_THROW(runTask(features->team()->open()));
    // The fresh team answers to the state's checks.
    localPermission = false;
    EXPECT_THROW(runTask(features->team()->open()), StateError);
    EXPECT_FALSE(state->signingOut());
}

TEST_F(VarnelAdeAppSignOutTest, WithNoWorkspaceOpenTheFeaturesStillClose)
{
    makeState(std::nullopt);
    runTask(state->_signOut(&anchor));
    EXPECT_TRUE(features->journal.events.contains(QStringLiteral("agentTeam.close")));
    EXPECT_FALSE(features->journal.events.contains(QStringLiteral("managed.closeProject alpha")));
    EXPECT_EQ(accountSignOuts, 1);
}

TEST_F(VarnelAdeAppSignOutTest, AFailingReleaseIsReportedAndKeepsTheAccountSignedIn)
{
    makeState(alpha);
    state->_managedSessions();
    features->managed->failClose = true;
    // The managed close throws inside the sign-out, but the error ends in the failure message
    // instead of reaching this call, and the account is not asked.
    runTask(state->_signOut(&anchor));
    EXPECT_EQ(accountSignOuts, 0);
    EXPECT_EQ(signOutFailures, 1);
    EXPECT_EQ(state->root(), alpha);
    // The managed sessions were already closed, so the features were put back fresh.
    EXPECT_EQ(features->teams.size(), 2);
    EXPECT_FALSE(state->hasManagedSessions());
    EXPECT_FALSE(state->signingOut());
}

TEST_F(VarnelAdeAppSignOutTest, AContextThatLeftTheWindowAsksNothing)
{
    makeState(alpha);
    // Without a parent the anchor has no window, so the sign-out ends before its first question.
    anchor.setParentItem(nullptr);
    runTask(state->_signOut(&anchor));
    EXPECT_TRUE(signOutQuestions.isEmpty());
    EXPECT_EQ(accountSignOuts, 0);
}

} // namespace
} // namespace varnel::app::testing
