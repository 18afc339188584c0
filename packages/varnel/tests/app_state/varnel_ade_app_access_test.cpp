/*
 * Drives the access rules of the app state from both sides: through its own checks and through the
 * callbacks it handed to the fake features. A test builds the state with makeState, then flips
 * fixture switches such as online, localPermission or the managed write count; the checks read
 * these when asked, so the same state can be asked again after a change. Refusals are compared by
 * their text, with nullopt meaning that a check passed. The last two tests turn to disposal and
 * read the shared journal and the creation counters.
 */
#include "varnel/tests/app_state/varnel_ade_app_fixture.h"

#include "varnel/managed/managed_workspace_sessions.h"

namespace varnel::app::testing {
namespace {

using varnel::testing::runTask;
using State = VarnelAdeAppState;

class VarnelAdeAppAccessTest : public VarnelAdeAppFixture {};

TEST_F(VarnelAdeAppAccessTest, AnOnlineAdministratorPassesEveryCheckAndTheFeaturesHoldTheStatesChecks)
{
    makeState(alpha);
    EXPECT_TRUE(state->_localAllowed());
    EXPECT_TRUE(state->_remoteAllowed());
    EXPECT_EQ(refusalOf(state->_requireLocalAccess()), std::nullopt);
    EXPECT_EQ(refusalOf(state->_requireRemoteAccess()), std::nullopt);
    // The policy and the team's checks were handed over by the state, so asking them here shows
    // that the features hold its rules and not defaults of their own.
    EXPECT_TRUE(features->policy.localAllowed());
    EXPECT_TRUE(features->policy.serverAllowed());
    EXPECT_EQ(refusalOf(features->team()->local()), std::nullopt);
    EXPECT_EQ(refusalOf(features->team()->remote()), std::nullopt);

    // The canUseServer lambda reads this flag when called, so checks the features already hold
    // change their answer without a new state. Going offline takes away remote work alone; local
    // work lasts until localPermission falls too.
    online = false;
    EXPECT_EQ(refusalOf(features->team()->remote()), State::remoteRefusal);
    EXPECT_FALSE(features->policy.serverAllowed());
    EXPECT_TRUE(features->policy.localAllowed());
    localPermission = false;
    EXPECT_EQ(refusalOf(features->team()->local()), State::localRefusal);
}

TEST_F(VarnelAdeAppAccessTest, WhileTheTeamWorkspaceSwitchesEveryCheckRefuses)
{
    makeState(alpha);
    trust(alpha);
    // The flags start as true so that a hook that never ran fails the EXPECT_FALSE lines below.
    // The empty texts do the same, since nullopt would read as a check that passed.
    struct Seen {
        bool local = true, remote = true, policyLocal = true, policyServer = true;
        std::optional<QString> teamLocal, teamRemote, deployTrust;
    } seen;
    // The fake team calls this hook while the switch is counting running work, which gives the
    // test a look from inside the switch.
    features->team()->onCount = [&] {
        seen.local = state->_localAllowed();
        seen.remote = state->_remoteAllowed();
        seen.policyLocal = features->policy.localAllowed();
        seen.policyServer = features->policy.serverAllowed();
        seen.teamLocal = refusalOf(features->team()->local());
        seen.teamRemote = refusalOf(features->team()->remote());
        state->_deployments();
        // alpha is trusted and the account is online, so the refusal seen here comes from the
        // switch and not from a missing trust record.
        seen.deployTrust = refusalOf(state->deploymentInputs().ensureTrust(alpha));
    };
    // One running task makes the state ask before leaving, and the answer false ends the switch,
    // so the same state can be checked again afterwards.
    departureAnswer = false;
    features->team()->running = 1;
    EXPECT_FALSE(runTask(host->controller()->selectWorkspace(other)));

    EXPECT_FALSE(seen.local);
    EXPECT_FALSE(seen.remote);
    EXPECT_FALSE(seen.policyLocal);
    EXPECT_FALSE(seen.policyServer);
    EXPECT_EQ(seen.teamLocal, State::localRefusal);
    EXPECT_EQ(seen.teamRemote, State::remoteRefusal);
    EXPECT_EQ(seen.deployTrust, State::remoteRefusal);
    // Declined: the workspace stays and so does access.
    EXPECT_TRUE(state->_localAllowed());
}

TEST_F(VarnelAdeAppAccessTest, ASelectionWhoseRoleTurnsCustomerFailsEveryCheckUntilAnotherIsChosen)
{
    makeState(alpha);
    trust(alpha);
    // Works on a copy of the catalogue and changes the role of the open workspace alone, so the
    // other one stays usable for the choice further down.
    Json list = fake.ideCatalogOf(userId);
    for (Json& row : list["workspaces"]) {
        if (row["id"] == admin.toStdString())
            row["role"] = "customer";
    }
    fake.injectNext(QStringLiteral("customerIdeWorkspace"), QStringLiteral("listMine"), {.status = 200, .body = dumpJson(list)});
    runTask(host->controller()->refresh());
    ASSERT_TRUE(host->controller()->accessRevoked());

    EXPECT_EQ(refusalOf(state->_requireLocalAccess()), State::localRefusal);
    EXPECT_EQ(refusalOf(state->_requireRemoteAccess()), State::remoteRefusal);
    // The owner matches and alpha is trusted, yet the revoked selection outweighs both and gives
    // the recheck text.
    EXPECT_EQ(refusalOf(state->_requireManagedAccess(request(contexts.last().scope, alpha))), State::managedRecheck);
    EXPECT_FALSE(features->policy.localAllowed());
    EXPECT_FALSE(features->policy.serverAllowed());

    // The state object is not replaced by the test, so the passing checks show that they follow
    // the controller's current selection.
    EXPECT_TRUE(runTask(host->controller()->selectWorkspace(other)));
    EXPECT_EQ(refusalOf(state->_requireLocalAccess()), std::nullopt);
    EXPECT_EQ(refusalOf(state->_requireRemoteAccess()), std::nullopt);
}

TEST_F(VarnelAdeAppAccessTest, AManagedWriteInProgressRefusesLocalAndRemoteWorkOfAnOnlineAdministrator)
{
    makeState(alpha);
    // features->managed stays null until the sessions are made, so this call has to come before
    // writes is set.
    state->_managedSessions();
    features->managed->writes = 1;
    EXPECT_EQ(refusalOf(state->_requireLocalAccess()), State::localRefusal);
    EXPECT_EQ(refusalOf(state->_requireRemoteAccess()), State::remoteRefusal);
    EXPECT_FALSE(features->policy.localAllowed());
    EXPECT_FALSE(features->policy.serverAllowed());
    // The managed sessions themselves still see local work as allowed.
    EXPECT_TRUE(features->managed->inputs.localAllowed());
    features->managed->writes = 0;
    EXPECT_EQ(refusalOf(state->_requireRemoteAccess()), std::nullopt);
}

TEST_F(VarnelAdeAppAccessTest, ManagedRequestsNeedTheScopeAsOwnerAndATrustedRepository)
{
    makeState(alpha);
    const QString scope = contexts.last().scope;
    // The conditions are met one at a time: a foreign owner gets the recheck text, the right owner
    // without trust gets the untrusted text, and the trust record then lets the request pass.
    EXPECT_EQ(refusalOf(state->_requireManagedAccess(request(QStringLiteral("someone-else"), alpha))), State::managedRecheck);
    EXPECT_EQ(refusalOf(state->_requireManagedAccess(request(scope, alpha))), State::managedUntrusted);
    trust(alpha);
    EXPECT_EQ(refusalOf(state->_requireManagedAccess(request(scope, alpha))), std::nullopt);
    // Trust is still on record, so the recheck text shows that lost local permission is reported
    // ahead of it.
    localPermission = false;
    EXPECT_EQ(refusalOf(state->_requireManagedAccess(request(scope, alpha))), State::managedRecheck);
}

TEST_F(VarnelAdeAppAccessTest, AManagedEditAfterASwitchToAnotherProjectFindsTheProjectChanged)
{
    makeState(alpha);
    trust(alpha);
    trust(beta);
    state->_managedSessions();
    const QString scope = contexts.last().scope;
    const QString alphaKey = ManagedWorkspaceSessions::keyOf(alpha);
    EXPECT_EQ(refusalOf(features->managed->inputs.beforeManagedWrite(request(scope, alphaKey), {})), std::nullopt);
    EXPECT_EQ(bench()->editableChecks, 1);

    // Both folders are trusted, which leaves the changed project as the one reason for the refusal
    // that follows.
    ASSERT_TRUE(runTask(state->_selectProject(beta)));
    EXPECT_EQ(refusalOf(features->managed->inputs.beforeManagedWrite(request(scope, alphaKey), {})), State::projectChanged);
    // bench() is now the workbench built for beta. Its count of 0 shows that the request was
    // refused before the editable check was reached.
    EXPECT_EQ(bench()->editableChecks, 0);
}

TEST_F(VarnelAdeAppAccessTest, DeploymentTrustIsAskedOnceInTheWorkbenchAndDeniedWithoutIt)
{
    makeState(alpha);
    state->_deployments();
    state->_operationalLogs();
    const RemoteFeatureInputs deploy = state->deploymentInputs();
    EXPECT_EQ(deploy.actorName(), u"관리자");
    EXPECT_EQ(deploy.trustNote, State::deploymentTrustNote);
    EXPECT_EQ(state->logInputs().trustNote, State::logTrustNote);

    EXPECT_THROW(runTask(deploy.checkTrust(alpha)), DeploymentFailure);
    trustCancelled = true;
    EXPECT_THROW(runTask(deploy.ensureTrust(alpha)), DeploymentFailure);
    // A cancelled question records nothing.
    EXPECT_EQ(runTask(settings_app::WorkspaceTrustStore(&preferences).recordFor(workspace::RepositoryResolver().locate(alpha).key)), std::nullopt);
    trustCancelled = false;
    trustAnswer = false;
    EXPECT_THROW(runTask(deploy.ensureTrust(alpha)), DeploymentFailure);
    // Both features need trust, so a recorded restricted mode is asked about again, with their notes.
    EXPECT_THROW(runTask(state->logInputs().ensureTrust(alpha)), OperationalLogFailure);
    // One cancelled and one declined question for deployments plus one for the logs make 3. The
    // checkTrust call adds none, since it fails without asking.
    EXPECT_EQ(trustQuestions, 3);
    EXPECT_EQ(trustNotes, (QList<QString>{State::deploymentTrustNote, State::deploymentTrustNote, State::logTrustNote}));

    trustAnswer = true;
    // beta has no record yet, so this asks the fourth and last question, and the stored answer
    // serves the calls after it.
    EXPECT_NO_THROW(runTask(deploy.ensureTrust(beta)));
    EXPECT_NO_THROW(runTask(deploy.checkTrust(beta)));
    // A trusted record answers without asking.
    EXPECT_NO_THROW(runTask(state->logInputs().ensureTrust(beta)));
    EXPECT_EQ(trustQuestions, 4);
    EXPECT_EQ(runTask(settings_app::WorkspaceTrustStore(&preferences).recordFor(workspace::RepositoryResolver().locate(beta).key))->reason,
              settings_app::TrustReason::opened);
    // beta is trusted by now, but ensureTrust still fails once the workbench is no longer mounted.
    bench()->isMounted = false;
    EXPECT_THROW(runTask(state->logInputs().ensureTrust(beta)), OperationalLogFailure);
}

TEST_F(VarnelAdeAppAccessTest, DisposingAStateThatNeverUsedThemMakesNoManagedSessionsDeploymentsOrLogs)
{
    makeState(alpha);
    state->dispose();
    // These features are made on first use. Disposal must not create one merely to close it, and a
    // creation would show in these counters.
    EXPECT_EQ(features->managedMade, 0);
    EXPECT_EQ(features->deploymentsMade, 0);
    EXPECT_EQ(features->logsMade, 0);
    EXPECT_EQ(features->screenshotsMade, 0);
    // dispose is called without a task to wait for, so the loop is pumped until the team's close
    // has left its entry.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return features->journal.events.contains(QStringLiteral("agentTeam.close")); }));
    EXPECT_TRUE(features->journal.events.contains(QStringLiteral("builderSessions.dispose")));
}

TEST_F(VarnelAdeAppAccessTest, DisposalUnhooksTheDepartureAndClosesWhatWasMadeInOrder)
{
    makeState(alpha);
    state->_managedSessions();
    state->_deployments();
    state->_operationalLogs();
    state->_storeScreenshots();
    // Destroying the state without calling dispose first is enough to start the closing.
    state.reset();
    // This is the last entry of the expected list, so waiting for it keeps the comparison from
    // running on a half-filled journal.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return features->journal.events.contains(QStringLiteral("screenshots.close")); }));
    EXPECT_EQ(features->journal.events,
              QStringList({QStringLiteral("managed.disposeAttention"), QStringLiteral("managed.close"), QStringLiteral("managed.dispose"),
                           QStringLiteral("logs.dispose"), QStringLiteral("deployments.dispose"), QStringLiteral("builderSessions.dispose"),
                           QStringLiteral("agentTeam.close"), QStringLiteral("screenshots.close")}));
    // Without the hook a switch goes ahead unasked.
    EXPECT_TRUE(runTask(host->controller()->selectWorkspace(other)));
}

} // namespace
} // namespace varnel::app::testing
