/*
 * Closes a real workbench over a temporary workspace and checks what is asked, what is stopped and
 * in which order. A close first puts open questions to a scripted dialog, then runs the step that
 * stops the agents, and only when both agree takes the services down. A quit follows the same path
 * through its own agent step and answers exit or cancel. The later tests use the plain fixture
 * because they replace an input of the opening, so that the agent stop fails, the opening is held,
 * or the opening breaks off.
 */
#include "varnel/tests/workbench/workbench_fixture.h"

#include "base/failures.h"

#include <QFileInfo>

namespace varnel::app::workbench_testing {
namespace {

using shell_app::WorkspaceCloseStep;
using varnel::testing::runTask;

// Compared as a whole list, so a missing, repeated or reordered step fails. A new close step has
// to be added here in its place.
const QList<WorkspaceCloseStep> teardownSteps = {
    WorkspaceCloseStep::cancelSearches, WorkspaceCloseStep::stopLanguageServer, WorkspaceCloseStep::terminateSessions,
    WorkspaceCloseStep::stopWatching, WorkspaceCloseStep::releaseBuffers,
};

class WorkbenchCloseTest : public WorkbenchTest {
protected:
    // The opening is awaited to its end, so the tests start with the services running and a close
    // never meets a half-opened workspace; that case has a test of its own further down.
    void SetUp() override
    {
        silentDart();
        open();
        opened();
    }
    // A running bash in a pseudo-terminal; answers its process id.
    qint64 runShell()
    {
        const auto entry = runTask(bench->terminals()->openShell());
        // A failed start ends the wait too, so the next line reports it at once instead of after a
        // timeout. The process id then falls back to 0, which is why a caller that uses it checks
        // that it is above 0.
        EXPECT_TRUE(pumpUntil([&] { return entry->pid.has_value() || entry->isFailed(); }));
        EXPECT_TRUE(entry->isRunning());
        return entry->pid.value_or(0);
    }
    VarnelWorkbenchPort::FinishStep stopAgents(bool answer)
    {
        // The coroutine reads this and answer from the lambda object and not from its own frame,
        // so whoever runs the step must keep it alive until the task has ended.
        return [this, answer]() -> QCoro::Task<bool> {
            ++stopAgentsRuns;
            co_return answer;
        };
    }
    void answerBatch(ui::VarnelDispositionChoice choice)
    {
        // The choice is made inside the callback as the dialog is shown, so a close runs through
        // without a second party. A test that must keep the dialog open sets its own onBatch
        // instead.
        dialogs.onBatch = [choice](editor_app::BatchDispositionHost& host) { host.choose(choice); };
    }
    bool servicesRunning() const
    {
        // One recorded close step is allowed, so a refused close may have got as far as the first
        // entry of teardownSteps but no further. The watcher and the terminals must exist and not
        // be closed.
        return bench->watcher() && !bench->watcher()->isDisposed() && bench->terminals() && !bench->terminals()->isClosed()
            && bench->buffers() && bench->scope()->closeSteps().size() <= 1;
    }

    int stopAgentsRuns = 0;
};

TEST_F(WorkbenchCloseTest, NothingToAskStopsTheAgentsThenEveryServiceInReverseOrder)
{
    openDocument(QStringLiteral("a.txt"), "a\n");
    EXPECT_TRUE(runTask(bench->closeWorkspace(stopAgents(true), ui::VarnelClosePurpose::closeWorkspace)));
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(stopAgentsRuns, 1);
    EXPECT_EQ(bench->scope()->closeSteps(), teardownSteps);
    EXPECT_TRUE(bench->watcher()->isDisposed());
    // After a close the service objects are still there, emptied or disposed, and can be
    // inspected; it is tearDown() that drops them.
    EXPECT_TRUE(bench->buffers()->openPathKeys().isEmpty());
}

TEST_F(WorkbenchCloseTest, ARunningTerminalIsAskedAboutAndItsProcessGroupEndsOnProceed)
{
    const qint64 pid = runShell();
    ASSERT_GT(pid, 0);
    answerBatch(ui::VarnelDispositionChoice::stopAndContinue);
    // Ending a real process group can take a while, so this close has a limit of 20 seconds.
    EXPECT_TRUE(runTask(bench->closeWorkspace(stopAgents(true), ui::VarnelClosePurpose::closeWorkspace), std::chrono::seconds(20)));
    ASSERT_EQ(dialogs.batchAsked.size(), 1);
    ASSERT_EQ(dialogs.batchAsked[0].runningSessions.size(), 1);
    EXPECT_EQ(dialogs.batchAsked[0].runningSessions[0].label, QStringLiteral("셸 1"));
    EXPECT_EQ(stopAgentsRuns, 1);
    // The whole group is checked, since children started by the shell would outlive a signal sent
    // to the shell alone.
    EXPECT_TRUE(processGroupGone(pid));
}

TEST_F(WorkbenchCloseTest, ACancelOrARefusingStopAgentsLeavesEveryServiceRunning)
{
    struct Case {
        ui::VarnelDispositionChoice choice;
        bool stopAgentsAnswer;
        int stopAgentsRuns;
    };
    const qint64 pid = runShell();
    // With cancel the agents must not be touched, so the step runs 0 times. With stopAndContinue
    // it runs once and its false answer refuses the close. Both cases go over the same shell, so
    // the second also shows that the first left it running.
    for (const Case& c : {Case{ui::VarnelDispositionChoice::cancel, true, 0},
                          Case{ui::VarnelDispositionChoice::stopAndContinue, false, 1}}) {
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        stopAgentsRuns = 0;
        answerBatch(c.choice);
        EXPECT_FALSE(runTask(bench->closeWorkspace(stopAgents(c.stopAgentsAnswer), ui::VarnelClosePurpose::closeWorkspace)));
        EXPECT_EQ(stopAgentsRuns, c.stopAgentsRuns);
        EXPECT_TRUE(servicesRunning());
        EXPECT_FALSE(processGroupGone(pid));
        EXPECT_EQ(bench->terminals()->runningNames(), QList<QString>{QStringLiteral("셸 1")});
    }
    // Still usable: a document opens and is watched.
    openDocument(QStringLiteral("b.txt"), "b\n");
    EXPECT_TRUE(pumpUntil([&] { return bench->watcher()->watchedDocuments().contains(QStringLiteral("b.txt")); }));
}

TEST_F(WorkbenchCloseTest, AnUnsettledEditBackToTheDiskTextIsNotAskedAbout)
{
    const auto document = openDocument(QStringLiteral("a.txt"), "a\n");
    // Neither edit is settled before the close, and the second restores the text on disk. The
    // close has to judge the current text; going by the fact that something was typed would ask
    // needlessly.
    document->controller().setText(QStringLiteral("changed\n"));
    document->controller().setText(QStringLiteral("a\n"));
    EXPECT_TRUE(runTask(bench->closeWorkspace(stopAgents(true), ui::VarnelClosePurpose::closeWorkspace)));
    EXPECT_EQ(dialogs.shown, 0);
}

TEST_F(WorkbenchCloseTest, AnUnsavedDocumentIsAskedAboutByItsPathKeyUnderTheProjectsName)
{
    const auto document = openDocument(QStringLiteral("lib/a.txt"), "a\n");
    document->controller().setText(QStringLiteral("changed\n"));
    answerBatch(ui::VarnelDispositionChoice::saveAllAndContinue);
    EXPECT_TRUE(runTask(bench->closeWorkspace(stopAgents(true), ui::VarnelClosePurpose::switchWorkspace,
                                              QStringLiteral("다음"))));
    ASSERT_EQ(dialogs.batchAsked.size(), 1);
    // The file is named by its key relative to the workspace, not by its full path.
    EXPECT_EQ(dialogs.batchAsked[0].dirtyFiles, QList<QString>{QStringLiteral("lib/a.txt")});
    EXPECT_EQ(dialogs.batchAsked[0].purpose, ui::VarnelClosePurpose::switchWorkspace);
    EXPECT_EQ(dialogs.batchAsked[0].targetProjectName, QStringLiteral("다음"));
    // The project being left takes its name from the workspace folder, while the target keeps the
    // name passed to the close.
    EXPECT_EQ(dialogs.batchAsked[0].projectName, QFileInfo(workspace.root()).fileName());
    // The choice to save has to reach the disk before the close completes.
    EXPECT_EQ(workspace.read(QStringLiteral("lib/a.txt")), "changed\n");
}

TEST_F(WorkbenchCloseTest, TwoClosesTogetherAskOnceTearDownOnceAndShareTheAnswer)
{
    runShell();
    std::optional<editor_app::BatchDispositionHost*> asked;
    // The host is only remembered, not answered, so the first close hangs at its question while
    // the second one arrives.
    dialogs.onBatch = [&](editor_app::BatchDispositionHost& host) { asked = &host; };
    bool firstDone = false, secondDone = false, first = false, second = false;
    const auto close = [this](bool* done, bool* answer) {
        // The lambda captures nothing and takes everything as parameters, because parameters are
        // copied into the coroutine's frame. Captures would be lost with the temporary lambda as
        // soon as the task first suspends.
        detach([](VarnelWorkbenchState* state, VarnelWorkbenchPort::FinishStep finish, bool* done, bool* answer) -> QCoro::Task<void> {
            QCoro::Task<bool> closing = state->closeWorkspace(std::move(finish), ui::VarnelClosePurpose::closeWorkspace);
            *answer = co_await std::move(closing);
            *done = true;
        }(bench.get(), stopAgents(true), done, answer), QStringLiteral("a close"));
    };
    close(&firstDone, &first);
    close(&secondDone, &second);
    ASSERT_TRUE(pumpUntil([&] { return asked.has_value(); }));
    (*asked)->choose(ui::VarnelDispositionChoice::stopAndContinue);
    ASSERT_TRUE(pumpUntil([&] { return firstDone && secondDone; }));
    // Two closes, yet one dialog and one agent stop: the second must join the close already under
    // way and receive its answer.
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(stopAgentsRuns, 1);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    // Tear-down after the completed close finds everything stopped.
    bench->tearDown();
    EXPECT_EQ(bench->watcher(), nullptr);
    EXPECT_EQ(bench->terminals(), nullptr);
    EXPECT_EQ(bench->buffers(), nullptr);
}

TEST_F(WorkbenchCloseTest, AQuitWithAnUnsavedDocumentAsksAndACancelKeepsTheWorkspace)
{
    const auto document = openDocument(QStringLiteral("a.txt"), "a\n");
    document->controller().setText(QStringLiteral("changed\n"));
    answerBatch(ui::VarnelDispositionChoice::cancel);
    EXPECT_EQ(runTask(quit.ask()), HostQuitReply::cancel);
    EXPECT_EQ(dialogs.batchAsked.size(), 1);
    EXPECT_EQ(dialogs.batchAsked[0].purpose, ui::VarnelClosePurpose::quitApp);
    // A cancelled question ends the quit before the app's features are closed, so nothing has to
    // be started again.
    EXPECT_EQ(closeAppFeaturesRuns, 0);
    EXPECT_TRUE(servicesRunning());
}

TEST_F(WorkbenchCloseTest, AQuitWithNothingOpenExitsAfterTheServicesClosed)
{
    EXPECT_EQ(runTask(quit.ask()), HostQuitReply::exit);
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(closeAppFeaturesRuns, 1);
    EXPECT_EQ(bench->scope()->closeSteps(), teardownSteps);
}

} // namespace

TEST_F(WorkbenchTest, AQuitWhoseAgentStopFailsIsCancelled)
{
    silentDart();
    open([](VarnelWorkbenchStateInputs& made) {
        made.closeAppFeatures = []() -> QCoro::Task<void> {
            // The co_return after the throw is never reached, but it makes the lambda a coroutine,
            // so the error is delivered to whoever awaits the task rather than thrown from the
            // call itself.
            throw StateError(QStringLiteral("agents would not stop"));
            co_return;
        };
    });
    opened();
    EXPECT_EQ(runTask(quit.ask()), HostQuitReply::cancel);
    // The agents stop before the services, so a failure there must leave the watcher running for
    // the workspace the user stays in.
    EXPECT_FALSE(bench->watcher()->isDisposed());
}

TEST_F(WorkbenchTest, ACloseDuringTheOpeningWaitsForIt)
{
    Completer<settings_app::TerminalShellProfile> profile;
    open([&](VarnelWorkbenchStateInputs& made) {
        // The future stays open until the test completes it, which holds the opening at the
        // terminal profile. The captured copy shares its state with the original.
        made.loadTerminalProfile = [profile](settings_app::TerminalShellCatalog, std::shared_ptr<core::ProcessLauncher>) {
            return profile.future();
        };
    });
    bool done = false;
    detach([](VarnelWorkbenchState* state, bool* finished) -> QCoro::Task<void> {
        QCoro::Task<bool> closing = state->closeWorkspace({}, ui::VarnelClosePurpose::closeWorkspace);
        co_await std::move(closing);
        *finished = true;
    }(bench.get(), &done), QStringLiteral("the close"));
    QCoreApplication::processEvents();
    // The close has been started and the events have run once, but neither an answer nor a close
    // step may exist while the opening is held.
    EXPECT_FALSE(done);
    EXPECT_TRUE(bench->scope()->closeSteps().isEmpty());
    profile.complete(settings_app::TerminalShellProfile{.shellId = QStringLiteral("system"),
                                                        .shell = toolchain::PosixLoginShell(QStringLiteral("/bin/bash"))});
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    // All six services were opened before the first was closed, so the waiting close did not cut
    // the opening short.
    EXPECT_EQ(bench->scope()->openedServices().size(), 6);
    EXPECT_EQ(bench->scope()->closeSteps(), teardownSteps);
}

} // namespace varnel::app::workbench_testing

namespace varnel::app::workbench_testing {

TEST_F(WorkbenchTest, AFailedOpeningStopsAtTheFailingServiceAndACloseStillCompletes)
{
    open([](VarnelWorkbenchStateInputs& made) {
        made.loadTerminalProfile = [](settings_app::TerminalShellCatalog, std::shared_ptr<core::ProcessLauncher>)
            -> QCoro::Task<settings_app::TerminalShellProfile> {
            throw StateError(QStringLiteral("the profile could not be read"));
            co_return settings_app::TerminalShellProfile{};
        };
    });
    opened();
    // The profile is needed after the watcher, so exactly these three services had opened. The
    // later ones are not tried, which is why the terminals and the language server are null.
    EXPECT_EQ(bench->scope()->openedServices(),
              (QList<shell_app::WorkspaceScopeService>{shell_app::WorkspaceScopeService::documentBuffers,
                                                       shell_app::WorkspaceScopeService::ignoreRules,
                                                       shell_app::WorkspaceScopeService::fileWatcher}));
    EXPECT_EQ(bench->terminals(), nullptr);
    EXPECT_EQ(bench->languageServer(), nullptr);
    // The close must cope with those null services and still dispose of the watcher that did open.
    // No agent step is passed here.
    EXPECT_TRUE(varnel::testing::runTask(bench->closeWorkspace({}, ui::VarnelClosePurpose::closeWorkspace)));
    EXPECT_TRUE(bench->watcher()->isDisposed());
}

} // namespace varnel::app::workbench_testing
