/*
 * Covers changing the open project and the team workspace, and what must stay when a change is
 * refused, cancelled or fails. A project change goes through the current workbench's close, whose
 * finish step releases the old project, and then builds a new workbench under a new key. A team
 * workspace change asks about running work first and closes the features within such a close. An
 * unchanged key and an empty journal show that nothing was touched. The last root reaches the
 * preferences separately, so tests pump the loop until it appears.
 */
#include "varnel/tests/app_state/varnel_ade_app_fixture.h"

#include "projects_app/registry/project_paths.h"
#include "shell_app/history/workspace_history.h"

namespace varnel::app::testing {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

class VarnelAdeAppSwitchingTest : public VarnelAdeAppFixture {
protected:
    // Reads under the key of the current scope; an empty result means that no last root is stored
    // there.
    std::optional<QString> lastRoot() const { return preferences.getString(shell_app::lastWorkspaceKey(contexts.last().scope)); }
    bool registered(const QString& path) const
    {
        const auto entries = contexts.last().projects->entries();
        // Leaves the comparison to isSameProjectPath, so the test matches folders by the app's
        // rule and not by plain string equality.
        return std::any_of(entries.cbegin(), entries.cend(), [&](const auto& entry) { return projects_app::isSameProjectPath(entry.path, path); });
    }
};

TEST_F(VarnelAdeAppSwitchingTest, SelectingTheOpenProjectAnswersTrueWithoutClosingAnything)
{
    makeState(alpha);
    const quint64 key = state->workbenchKey();
    EXPECT_TRUE(runTask(state->_selectProject(alpha)));
    EXPECT_EQ(state->workbenchKey(), key);
    EXPECT_TRUE(features->journal.events.isEmpty());
}

TEST_F(VarnelAdeAppSwitchingTest, ADeletedFolderAnswersFalseAndClosesNothing)
{
    makeState(alpha);
    // Registered first and deleted afterwards, so the missing folder is what explains the refusal,
    // not an unknown project.
    runTask(contexts.last().projects->add(beta, projects_app::ProjectSource::local));
    ASSERT_TRUE(QDir(beta).removeRecursively());
    EXPECT_FALSE(runTask(state->_selectProject(beta)));
    EXPECT_EQ(state->root(), alpha);
    EXPECT_TRUE(features->journal.events.isEmpty());
}

TEST_F(VarnelAdeAppSwitchingTest, SelectingAnotherProjectReleasesThroughTheWorkbenchAndBuildsANewOne)
{
    makeState(alpha);
    runTask(contexts.last().projects->add(beta, projects_app::ProjectSource::local));
    // The new name differs from the folder name, so the journal can show which of the two the
    // close question receives.
    runTask(contexts.last().projects->renameDisplayName(beta, QStringLiteral("베타 앱")));
    state->_managedSessions();
    const quint64 firstKey = bench()->inputs.key;
    // Collapsed here so that the later check can tell a reset sidebar from one that was never
    // changed.
    state->setWorkbenchSidebarCollapsed(true);

    EXPECT_TRUE(runTask(state->_selectProject(beta, VarnelShellMode::code)));
    EXPECT_EQ(state->root(), beta);
    EXPECT_EQ(workbenches.size(), 2);
    EXPECT_NE(bench()->inputs.key, firstKey);
    EXPECT_EQ(bench()->inputs.root, beta);
    EXPECT_EQ(bench()->inputs.mode, VarnelShellMode::code);
    EXPECT_FALSE(state->workbenchSidebarCollapsed());
    // The old project is closed first and its departure finished afterwards. No "managed.close"
    // appears, as the sessions themselves outlive a project change.
    EXPECT_EQ(features->journal.events,
              QStringList({QStringLiteral("workbench.close switchWorkspace 베타 앱"), QStringLiteral("managed.closeProject alpha"),
                           QStringLiteral("managed.finishedDeparture alpha")}));
    // The preference may be written after the switch has answered, so reading it straight away
    // could still give the old value.
    ASSERT_TRUE(pumpUntil([&] { return lastRoot() == beta; }));

    // Without a name the target is the folder's last segment; the mode carries over.
    features->journal.events.clear();
    EXPECT_TRUE(runTask(state->_openProjectPath(alpha)));
    EXPECT_EQ(features->journal.events.first(), u"workbench.close switchWorkspace alpha");
    EXPECT_EQ(bench()->inputs.mode, VarnelShellMode::code);
    ASSERT_TRUE(pumpUntil([&] { return lastRoot() == alpha; }));
}

TEST_F(VarnelAdeAppSwitchingTest, OpeningTheCurrentRootDoesNothingAndAnUntrustedFolderKeepsTheRoot)
{
    makeState(alpha);
    const quint64 key = state->workbenchKey();
    EXPECT_TRUE(runTask(state->_openProjectPath(alpha)));
    EXPECT_EQ(state->workbenchKey(), key);

    dialogs.folderAnswer = alpha;
    runTask(state->_openWorkspace());
    EXPECT_EQ(state->workbenchKey(), key);
    // Picking the folder that is already open ends before admission, so the workbench is not asked
    // about it.
    EXPECT_TRUE(bench()->admitted.isEmpty());

    dialogs.folderAnswer = beta;
    // The workbench of the open project decides on admission. Its refusal leaves that project on
    // screen.
    bench()->admit = false;
    runTask(state->_openWorkspace());
    EXPECT_EQ(bench()->admitted, QStringList({beta}));
    EXPECT_EQ(state->root(), alpha);
    // The picker starts in the root's parent folder.
    EXPECT_EQ(dialogs.folderRequests.last().initialDirectory, projectsDir.path());

    bench()->admit = true;
    // The scripted dialogs hand their answer over, so it is set for every pick.
    dialogs.folderAnswer = beta;
    runTask(state->_openWorkspace());
    EXPECT_EQ(state->root(), beta);
    EXPECT_TRUE(registered(beta));
}

TEST_F(VarnelAdeAppSwitchingTest, RemovingTheOpenProjectWithUnsavedDocumentsAndCancellingKeepsBoth)
{
    // Removal needs an entry to keep or delete, so alpha is registered before the state opens it.
    runTask(contexts.last().projects->add(alpha, projects_app::ProjectSource::local));
    nextUnsaved = true;
    nextDisposition = Disposition::cancel;
    makeState(alpha);
    runTask(state->_removeProject(alpha));
    EXPECT_EQ(state->root(), alpha);
    EXPECT_TRUE(registered(alpha));
    // The workbench is closed before the entry is removed, so a cancelled close saves both the
    // root and the registration.
    EXPECT_EQ(features->journal.events, QStringList({QStringLiteral("workbench.close closeWorkspace ")}));

    // Written to the live workbench, because nextDisposition would reach a newly built one alone.
    // unsaved is still true, but proceed lets the close run its finish step.
    bench()->disposition = Disposition::proceed;
    runTask(state->_removeProject(alpha));
    EXPECT_EQ(state->root(), std::nullopt);
    EXPECT_FALSE(registered(alpha));
    ASSERT_TRUE(pumpUntil([&] { return !lastRoot(); }));
}

TEST_F(VarnelAdeAppSwitchingTest, RemovingAProjectThatIsNotOpenOnlyRemovesTheEntry)
{
    makeState(alpha);
    runTask(contexts.last().projects->add(beta, projects_app::ProjectSource::local));
    const quint64 key = state->workbenchKey();
    runTask(state->_removeProject(beta));
    EXPECT_FALSE(registered(beta));
    // A project that is not open has nothing to release, so its removal passes by the workbench
    // altogether.
    EXPECT_EQ(state->workbenchKey(), key);
    EXPECT_TRUE(features->journal.events.isEmpty());
}

TEST_F(VarnelAdeAppSwitchingTest, AFinishStepFailureReachesTheCallerAndKeepsTheRoot)
{
    makeState(alpha);
    bench()->disposition = Disposition::failFinish;
    // The error travels through the workbench's close to the caller with its type intact, and the
    // root stays because the close did not succeed.
    EXPECT_THROW(runTask(state->_selectProject(beta)), StateError);
    EXPECT_EQ(state->root(), alpha);
}

TEST_F(VarnelAdeAppSwitchingTest, ClosingTheWorkspaceForgetsTheLastRootAndAddingSelects)
{
    makeState(alpha);
    runTask(state->_closeWorkspace());
    EXPECT_EQ(state->root(), std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return !lastRoot(); }));
    // Adding starts with no project open. One call registers the folder and selects it, which the
    // checks below confirm separately.
    runTask(state->_addProject(beta, projects_app::ProjectSource::cloned, std::nullopt));
    EXPECT_EQ(state->root(), beta);
    EXPECT_TRUE(registered(beta));
    ASSERT_TRUE(pumpUntil([&] { return lastRoot() == beta; }));
}

TEST_F(VarnelAdeAppSwitchingTest, RunningWorkAsksBeforeATeamWorkspaceChangeAndContinueWorkingKeepsItRunning)
{
    // Has to come before makeState, since the fake team copies the number when it is made.
    features->nextRunning = 2;
    makeState(alpha);
    state->_managedSessions();
    features->managed->live = 1;
    departureAnswer = false;
    EXPECT_FALSE(runTask(host->controller()->selectWorkspace(other)));
    // 2 tasks and 1 live conversation give 3, and the name is that of the destination, not of the
    // workspace being left.
    EXPECT_EQ(departureQuestions, QStringList({QStringLiteral("3 ") + otherName}));
    // The question comes ahead of the workbench's close, so staying leaves no entry at all.
    EXPECT_TRUE(features->journal.events.isEmpty());
    EXPECT_EQ(host->controller()->selectedId(), admin);
    EXPECT_FALSE(features->team()->closed);
}

TEST_F(VarnelAdeAppSwitchingTest, RunningWorkWithoutAWorkbenchOnScreenIsRefusedUnasked)
{
    features->nextRunning = 1;
    makeState(alpha);
    // The question has no place to appear without a mounted workbench. The change is then refused,
    // so running work is not ended without an answer.
    bench()->isMounted = false;
    EXPECT_FALSE(runTask(state->_prepareTeamWorkspaceChange(otherName)));
    EXPECT_TRUE(departureQuestions.isEmpty());
    EXPECT_TRUE(features->journal.events.isEmpty());
}

TEST_F(VarnelAdeAppSwitchingTest, WithoutRunningWorkTheFeaturesCloseInOrderInsideTheWorkbenchsClose)
{
    makeState(alpha);
    state->_managedSessions();
    state->_deployments();
    state->_operationalLogs();
    // Called directly and not through the controller, so the selection does not change and the
    // state's part can be seen alone.
    EXPECT_TRUE(runTask(state->_prepareTeamWorkspaceChange(otherName)));
    EXPECT_TRUE(departureQuestions.isEmpty());
    // The feature entries follow the workbench's own because they are written from its finish
    // step. The managed project is closed before the sessions as a whole, and the builder sessions
    // come last.
    EXPECT_EQ(features->journal.events,
              QStringList({QStringLiteral("workbench.close switchWorkspace ") + otherName, QStringLiteral("managed.closeProject alpha"),
                           QStringLiteral("managed.close"), QStringLiteral("logs.suspend"), QStringLiteral("deployments.stopObserving"),
                           QStringLiteral("screenshots.close"), QStringLiteral("agentTeam.close"), QStringLiteral("builderSessions.dispose")}));
    // The state stays until the controller's new selection replaces it.
    EXPECT_EQ(state->root(), alpha);
}

TEST_F(VarnelAdeAppSwitchingTest, AWorkbenchThatLeftTheWindowDuringItsCloseStillGetsTheFeaturesClosedOnce)
{
    // This workbench answers true without running the finish step, so the features must be closed
    // outside it.
    nextDisposition = Disposition::leaveWindow;
    makeState(alpha);
    EXPECT_TRUE(runTask(state->_prepareTeamWorkspaceChange(otherName)));
    // The count guards both ways: 0 would mean the features were left open, 2 that they were
    // closed twice.
    EXPECT_EQ(features->journal.events.count(QStringLiteral("agentTeam.close")), 1);
    EXPECT_EQ(features->journal.events.count(QStringLiteral("screenshots.close")), 1);
}

TEST_F(VarnelAdeAppSwitchingTest, AFailingFeatureCloseFailsTheDepartureAndTheControllerKeepsWorkRefused)
{
    makeState(alpha);
    state->_managedSessions();
    features->managed->failClose = true;
    // The exception from the managed close arrives here as a plain false, with departureFailed
    // telling it apart from a declined switch.
    EXPECT_FALSE(runTask(host->controller()->selectWorkspace(other)));
    EXPECT_TRUE(host->controller()->departureFailed());
    // Some features may be closed and others not after a failed departure, so local work stays
    // refused although the old state is still there.
    EXPECT_FALSE(state->_localAllowed());
    // The managed sessions are closed before the team, and their failure stops the sequence at
    // that point.
    EXPECT_FALSE(features->journal.events.contains(QStringLiteral("agentTeam.close")));
}

} // namespace
} // namespace varnel::app::testing
