/*
 * Checks how a workspace scope opens its services one by one and how it closes. close() reads the
 * unsaved paths and running sessions from the close actions, asks a question if either list holds
 * something, then asks for confirmation, then runs five teardown steps in order; a cancel or a
 * false confirmation ends it before the first step. A close started while another runs shares its
 * result. RecordingCloseActions logs the steps, HeldAnswers lets a test stop a close at its
 * question or confirmation, and openedServices() and closeSteps() show how far the scope got.
 */
#include "shell_app/scope/workspace_scope.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace varnel;
using namespace varnel::shell_app;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

namespace {

// Close actions that record every call by name; the step named in `failing` throws instead.
class RecordingCloseActions final : public WorkspaceCloseActions {
public:
    // Read from a plain field, so a test can change the state between two closes of the same
    // scope.
    QStringList dirtyPathKeys() const override { return dirty; }
    QStringList runningSessionNames() const override { return running; }
    QCoro::Task<void> cancelSearches() override { return act(WorkspaceCloseStep::cancelSearches); }
    QCoro::Task<void> stopLanguageServer() override { return act(WorkspaceCloseStep::stopLanguageServer); }
    QCoro::Task<void> terminateSessions() override { return act(WorkspaceCloseStep::terminateSessions); }
    QCoro::Task<void> stopWatching() override { return act(WorkspaceCloseStep::stopWatching); }
    QCoro::Task<void> releaseBuffers() override { return act(WorkspaceCloseStep::releaseBuffers); }

    QStringList dirty;
    QStringList running;
    std::optional<WorkspaceCloseStep> failing;
    QList<WorkspaceCloseStep> calls;

private:
    QCoro::Task<void> act(WorkspaceCloseStep step)
    {
        // Recorded before the throw, so the failing step is in `calls` too: when
        // stopLanguageServer fails, the list is cancelSearches, stopLanguageServer.
        calls.append(step);
        // An empty `failing` equals no step, so by default each one succeeds.
        if (failing == step)
            throw StateError(QStringLiteral("could not ") + enumName(step));
        co_return;
    }
};

// Names instead of enum values, so a failed comparison can be read.
QStringList textsOf(const QList<WorkspaceCloseStep>& steps)
{
    QStringList out;
    for (const WorkspaceCloseStep step : steps)
        out.append(enumName(step));
    return out;
}

// The order in which a full close must call the actions. The disposition step is not among them:
// the scope notes it for the question, and no action belongs to it.
const QList<WorkspaceCloseStep> kTeardown{WorkspaceCloseStep::cancelSearches, WorkspaceCloseStep::stopLanguageServer,
                                          WorkspaceCloseStep::terminateSessions, WorkspaceCloseStep::stopWatching,
                                          WorkspaceCloseStep::releaseBuffers};

// A question and a confirmation the test answers by hand, counting how often each was asked.
struct HeldAnswers {
    int asked = 0;
    int confirmed = 0;
    QList<WorkspaceClosePrompt> prompts;
    // May be completed before the close starts; the close then runs through without waiting at
    // this point.
    Completer<WorkspaceCloseDecision> decision;
    Completer<bool> confirmation;

    WorkspaceScope::Ask ask()
    {
        // The lambda holds `this`, so the object has to stay where it is and outlive the close
        // that uses it.
        return [this](WorkspaceClosePrompt prompt) {
            ++asked;
            prompts.append(prompt);
            return decision.future();
        };
    }
    WorkspaceScope::Confirm confirm()
    {
        return [this] {
            ++confirmed;
            return confirmation.future();
        };
    }
};

} // namespace

TEST(WorkspaceScope, NamesAndOrderOfItsEnumerations)
{
    EXPECT_EQ(toString(WorkspaceCloseStep::stopWatching), QStringLiteral("WorkspaceCloseStep.stopWatching"));
    EXPECT_EQ(toString(WorkspaceCloseDecision::proceed), QStringLiteral("WorkspaceCloseDecision.proceed"));
    EXPECT_EQ(toString(WorkspaceCloseOutcome::cancelled), QStringLiteral("WorkspaceCloseOutcome.cancelled"));
    QStringList services;
    // The order of the enumerators is also the order in which the services are opened, so moving
    // one changes this list and the opening sequence.
    for (int index = 0; index < enumCount<WorkspaceScopeService>(); ++index)
        services.append(toString(WorkspaceScopeService(index)));
    EXPECT_EQ(services, QStringList({"WorkspaceScopeService.documentBuffers", "WorkspaceScopeService.ignoreRules",
                                     "WorkspaceScopeService.fileWatcher", "WorkspaceScopeService.terminalSessions",
                                     "WorkspaceScopeService.runConfigurations", "WorkspaceScopeService.languageServer"}));
}

TEST(WorkspaceScope, ClosePromptNeedsADecisionWhenEitherListHoldsSomething)
{
    // Either list alone is enough to need a decision; with both empty the close goes straight to
    // the confirmation.
    EXPECT_FALSE((WorkspaceClosePrompt{}).needsDecision());
    EXPECT_TRUE((WorkspaceClosePrompt{{"lib/main.dart"}, {}}).needsDecision());
    EXPECT_TRUE((WorkspaceClosePrompt{{}, {"zsh"}}).needsDecision());
    EXPECT_EQ((WorkspaceClosePrompt{{"a.dart", "b.dart"}, {"zsh"}}).toString(),
              QStringLiteral("WorkspaceClosePrompt(dirtyPathKeys: [a.dart, b.dart], runningSessionNames: [zsh])"));
}

TEST(WorkspaceScope, CloseProtocolTable)
{
    using S = WorkspaceCloseStep;
    const struct Case {
        const char* name;
        QStringList dirty;
        QStringList running;
        // What the question answers; throws when none.
        std::optional<WorkspaceCloseDecision> answer;
        // What the confirmation answers; throws when none.
        std::optional<bool> confirmation;
        std::optional<S> failing;
        bool expectAsked;
        bool expectConfirmed;
        // What the actions were called with.
        QList<S> expectCalls;
        // What the scope reports, which starts with disposition when the question was asked, even
        // if it was then cancelled or threw.
        QList<S> expectSteps;
        // None: the close fails.
        std::optional<WorkspaceCloseOutcome> expectOutcome;
    } cases[] = {
        {"nothing to decide", {}, {}, WorkspaceCloseDecision::cancel, true, {}, false, true, kTeardown, kTeardown,
         WorkspaceCloseOutcome::closed},
        {"running sessions only", {}, {"zsh", "agent: refactor"}, WorkspaceCloseDecision::proceed, true, {}, true, true,
         kTeardown, QList<S>{S::disposition} + kTeardown, WorkspaceCloseOutcome::closed},
        {"question answers cancel", {"lib/a.dart"}, {}, WorkspaceCloseDecision::cancel, true, {}, true, false, {},
         {S::disposition}, WorkspaceCloseOutcome::cancelled},
        {"proceed, then confirm false", {"lib/a.dart"}, {"zsh"}, WorkspaceCloseDecision::proceed, false, {}, true, true,
         {}, {S::disposition}, WorkspaceCloseOutcome::cancelled},
        {"confirm false without a question", {}, {}, {}, false, {}, false, true, {}, {}, WorkspaceCloseOutcome::cancelled},
        {"stopLanguageServer throws", {}, {}, {}, true, S::stopLanguageServer, false, true,
         {S::cancelSearches, S::stopLanguageServer}, {S::cancelSearches, S::stopLanguageServer}, {}},
        {"releaseBuffers throws", {"lib/a.dart"}, {}, WorkspaceCloseDecision::proceed, true, S::releaseBuffers, true, true,
         kTeardown, QList<S>{S::disposition} + kTeardown, {}},
        {"the question throws", {"lib/a.dart"}, {}, {}, true, {}, true, false, {}, {S::disposition}, {}},
        {"the confirmation throws", {}, {"zsh"}, WorkspaceCloseDecision::proceed, {}, {}, true, true, {}, {S::disposition}, {}},
    };
    // Take "proceed, then confirm false": lib/a.dart is unsaved, so the question is asked and
    // disposition noted; proceed leads to the confirmation, whose false gives cancelled with no
    // action called. In "nothing to decide" the prepared answer is cancel, yet the close ends as
    // closed because the question never comes up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto actions = std::make_shared<RecordingCloseActions>();
        actions->dirty = c.dirty;
        actions->running = c.running;
        actions->failing = c.failing;
        // A new scope for each row, so closeSteps() holds nothing from the row before.
        WorkspaceScope scope(actions);
        QList<WorkspaceClosePrompt> prompts;
        bool confirmed = false;
        // Kept in a named local because the lambda's captures must live as long as the coroutine
        // it starts; runTask below finishes the close before the round ends.
        WorkspaceScope::Ask ask = [&](WorkspaceClosePrompt prompt) -> QCoro::Task<WorkspaceCloseDecision> {
            prompts.append(prompt);
            if (!c.answer)
                throw StateError(QStringLiteral("the dialog broke"));
            co_return *c.answer;
        };
        WorkspaceScope::Confirm confirm = [&]() -> QCoro::Task<bool> {
            confirmed = true;
            if (!c.confirmation)
                throw StateError(QStringLiteral("the agents did not stop"));
            co_return *c.confirmation;
        };

        std::optional<WorkspaceCloseOutcome> outcome;
        bool failed = false;
        // The fakes throw StateError. Another type would leave the loop and fail the test instead
        // of passing for an expected failure.
        try {
            outcome = runTask(scope.close(confirm, ask));
        } catch (const StateError&) {
            failed = true;
        }

        EXPECT_EQ(failed, !c.expectOutcome.has_value());
        // A close that throws leaves `outcome` empty, so one comparison covers rows with an
        // outcome and rows without.
        EXPECT_EQ(outcome, c.expectOutcome);
        EXPECT_EQ(prompts.size(), c.expectAsked ? 1 : 0);
        // Keeps first() off an empty list when the question was wrongly left out; the size check
        // above has already reported that.
        if (c.expectAsked && !prompts.isEmpty()) {
            EXPECT_EQ(prompts.first(), (WorkspaceClosePrompt{c.dirty, c.running}));
        }
        EXPECT_EQ(confirmed, c.expectConfirmed);
        EXPECT_EQ(textsOf(actions->calls), textsOf(c.expectCalls));
        EXPECT_EQ(textsOf(scope.closeSteps()), textsOf(c.expectSteps));
    }
}

TEST(WorkspaceScope, OpensEachServiceOnlyAfterThePreviousOneCompleted)
{
    WorkspaceScope scope(std::make_shared<RecordingCloseActions>());
    QList<WorkspaceScopeService> asked;
    QList<Completer<>> gates;
    // The opening runs up to its first gate and waits there, since each service gets a future that
    // the test completes by hand.
    auto opening = SharedOperation<void>(scope.open([&](WorkspaceScopeService service) {
        asked.append(service);
        gates.append(Completer<>());
        return gates.last().future();
    }));
    for (int index = 0; index < enumCount<WorkspaceScopeService>(); ++index) {
        // In the round with index 2, three services have been asked for and two are open: the one
        // behind the current gate does not count yet. If the scope asked for services side by
        // side, `asked` would be too long in the first round.
        ASSERT_EQ(asked.size(), index + 1);
        EXPECT_EQ(asked.last(), WorkspaceScopeService(index));
        EXPECT_EQ(scope.openedServices().size(), index);
        gates.last().complete();
    }
    runTask(opening.future());
    EXPECT_EQ(asked.size(), 6);
    EXPECT_EQ(scope.openedServices(), asked);
}

TEST(WorkspaceScope, AFailedServiceEndsTheOpeningWithWhatCompletedBeforeIt)
{
    WorkspaceScope scope(std::make_shared<RecordingCloseActions>());
    QList<WorkspaceScopeService> asked;
    auto failing = scope.open([&](WorkspaceScopeService service) -> QCoro::Task<void> {
        asked.append(service);
        // The third service in order, so two complete before it and three would follow.
        if (service == WorkspaceScopeService::fileWatcher)
            throw StateError(QStringLiteral("no watcher"));
        co_return;
    });
    const auto error = varnel::testing::expectFailure<StateError>(std::move(failing));
    EXPECT_EQ(error.message(), QStringLiteral("no watcher"));
    // A service is listed once its task has completed, so fileWatcher is in `asked` but not here.
    // That `asked` stops at three shows the later services were not tried.
    EXPECT_EQ(scope.openedServices(),
              (QList<WorkspaceScopeService>{WorkspaceScopeService::documentBuffers, WorkspaceScopeService::ignoreRules}));
    EXPECT_EQ(asked.size(), 3);
}

TEST(WorkspaceScope, ACloseStartedWhileOneRunsJoinsIt)
{
    auto actions = std::make_shared<RecordingCloseActions>();
    // An unsaved path makes the first close stop at its question, which keeps it running while the
    // second one starts.
    actions->dirty = {"lib/a.dart"};
    WorkspaceScope scope(actions);
    HeldAnswers first;
    HeldAnswers second;
    auto projectSwitch = SharedOperation<WorkspaceCloseOutcome>(scope.close(first.confirm(), first.ask()));
    ASSERT_EQ(first.asked, 1);
    // Joins the running close, so the question and confirmation passed here are not used.
    auto quit = SharedOperation<WorkspaceCloseOutcome>(scope.close(second.confirm(), second.ask()));

    first.decision.complete(WorkspaceCloseDecision::proceed);
    first.confirmation.complete(true);
    EXPECT_EQ(runTask(projectSwitch.future()), WorkspaceCloseOutcome::closed);
    EXPECT_EQ(runTask(quit.future()), WorkspaceCloseOutcome::closed);
    // Both counters must be zero; a sum suffices because neither can be negative.
    EXPECT_EQ(second.asked + second.confirmed, 0);
    // One run of the teardown for two callers.
    EXPECT_EQ(textsOf(actions->calls), textsOf(kTeardown));
}

TEST(WorkspaceScope, ACloseThatJoinedGetsTheSameFailure)
{
    auto actions = std::make_shared<RecordingCloseActions>();
    actions->failing = WorkspaceCloseStep::terminateSessions;
    WorkspaceScope scope(actions);
    HeldAnswers held;
    // With both lists empty there is no question, so this close waits at the confirmation and the
    // next one can join before the failure happens.
    auto first = SharedOperation<WorkspaceCloseOutcome>(scope.close(held.confirm(), held.ask()));
    auto joined = SharedOperation<WorkspaceCloseOutcome>(scope.close(held.confirm(), held.ask()));
    held.confirmation.complete(true);
    // The error has to reach both callers, not just the one that started the close.
    for (auto* close : {&first, &joined}) {
        const auto error = varnel::testing::expectFailure<StateError>(close->future());
        EXPECT_EQ(error.message(), QStringLiteral("could not terminateSessions"));
    }
    // Both calls were given the same `held`, so a count of one shows that joining asked nothing
    // again.
    EXPECT_EQ(held.confirmed, 1);
    EXPECT_EQ(actions->calls.count(WorkspaceCloseStep::terminateSessions), 1);
}

TEST(WorkspaceScope, ACloseAfterACancelledOneRunsAgainWithThePresentState)
{
    auto actions = std::make_shared<RecordingCloseActions>();
    actions->dirty = {"lib/a.dart"};
    WorkspaceScope scope(actions);
    HeldAnswers cancelled;
    // Answered in advance, so this close runs to its end at once and is no longer there to be
    // joined.
    cancelled.decision.complete(WorkspaceCloseDecision::cancel);
    EXPECT_EQ(runTask(scope.close(cancelled.confirm(), cancelled.ask())), WorkspaceCloseOutcome::cancelled);

    HeldAnswers again;
    // Changed after the first close ended; the next prompt must show two paths, which proves the
    // lists are read anew each time.
    actions->dirty = {"lib/a.dart", "lib/b.dart"};
    again.decision.complete(WorkspaceCloseDecision::proceed);
    again.confirmation.complete(false);
    EXPECT_EQ(runTask(scope.close(again.confirm(), again.ask())), WorkspaceCloseOutcome::cancelled);
    ASSERT_EQ(again.asked, 1);
    EXPECT_EQ(again.prompts.first().dirtyPathKeys, actions->dirty);
    // Neither of the two cancelled closes may have stopped anything.
    EXPECT_TRUE(actions->calls.isEmpty());

    HeldAnswers saved;
    // With nothing unsaved the question is skipped, so the decision can stay unanswered.
    actions->dirty.clear();
    saved.confirmation.complete(true);
    EXPECT_EQ(runTask(scope.close(saved.confirm(), saved.ask())), WorkspaceCloseOutcome::closed);
    EXPECT_EQ(saved.asked, 0);
    // The steps start afresh with each close: the disposition of the two earlier attempts is gone
    // and the five teardown steps remain.
    EXPECT_EQ(textsOf(scope.closeSteps()), textsOf(kTeardown));
}

TEST(WorkspaceScope, AScopeDestroyedDuringTheQuestionStopsNothing)
{
    auto actions = std::make_shared<RecordingCloseActions>();
    actions->running = {"zsh"};
    // Held by pointer so that the test can destroy it in the middle of a close.
    auto scope = std::make_unique<WorkspaceScope>(actions);
    HeldAnswers held;
    auto close = SharedOperation<WorkspaceCloseOutcome>(scope->close(held.confirm(), held.ask()));
    ASSERT_EQ(held.asked, 1);
    // The close is still waiting for its decision here. The answers given afterwards must not
    // carry it on: it ends with ObjectDestroyedError, before the confirmation and before any
    // teardown step.
    scope.reset();
    held.decision.complete(WorkspaceCloseDecision::proceed);
    held.confirmation.complete(true);
    varnel::testing::expectFailure<ObjectDestroyedError>(close.future());
    EXPECT_EQ(held.confirmed, 0);
    // The test shares ownership of the actions, so they can still be read after the scope is gone.
    EXPECT_TRUE(actions->calls.isEmpty());
}
