/*
 * Opens a workspace's services one by one and closes them through a single shared run. close keeps
 * that run in closing_, where overlapping callers meet; runClose asks, confirms and then walks the
 * teardown table, noting its progress in steps_. In open and runClose each wait is followed by a
 * lifetime check before a member is touched again.
 */
#include "shell_app/scope/workspace_scope.h"

#include <array>
#include <utility>

namespace varnel::shell_app {

WorkspaceScope::WorkspaceScope(std::shared_ptr<WorkspaceCloseActions> actions) : actions_(std::move(actions)) {}

QCoro::Task<void> WorkspaceScope::open(CreateService createService)
{
    const auto guard = lifetime_.guard();
    for (int index = 0; index < enumCount<WorkspaceScopeService>(); ++index) {
        const auto service = WorkspaceScopeService(index);
        co_await createService(service);
        guard.check();
        // Added only once creation has completed, so a service whose creation failed is not
        // listed.
        opened_.append(service);
    }
}

QCoro::Task<WorkspaceCloseOutcome> WorkspaceScope::close(Confirm confirm, Ask ask)
{
    // A caller that joins a running close has its own `confirm` and `ask` dropped unused.
    if (!closing_.isStarted() || closing_.isCompleted())
        closing_ = varnel::SharedOperation<WorkspaceCloseOutcome>(runClose(std::move(confirm), std::move(ask)));
    // From here on only locals are used, so this wait needs no lifetime guard.
    auto running = closing_.future();
    const WorkspaceCloseOutcome outcome = co_await std::move(running);
    co_return outcome;
}

QCoro::Task<WorkspaceCloseOutcome> WorkspaceScope::runClose(Confirm confirm, Ask ask)
{
    const auto guard = lifetime_.guard();
    steps_.clear();
    WorkspaceClosePrompt prompt{actions_->dirtyPathKeys(), actions_->runningSessionNames()};
    if (prompt.needsDecision()) {
        steps_.append(WorkspaceCloseStep::disposition);
        const WorkspaceCloseDecision decision = co_await ask(std::move(prompt));
        guard.check();
        if (decision != WorkspaceCloseDecision::proceed)
            co_return WorkspaceCloseOutcome::cancelled;
    }
    // Asked even when the prompt had nothing to decide.
    const bool confirmed = co_await confirm();
    guard.check();
    if (!confirmed)
        co_return WorkspaceCloseOutcome::cancelled;

    // Reverse order of opening: the language server, opened last, stops first; the buffers, opened
    // first, go last. Ignore rules and run configurations have nothing to stop.
    using Teardown = QCoro::Task<void> (WorkspaceCloseActions::*)();
    static constexpr std::array<std::pair<WorkspaceCloseStep, Teardown>, 5> teardown{{
        {WorkspaceCloseStep::cancelSearches, &WorkspaceCloseActions::cancelSearches},
        {WorkspaceCloseStep::stopLanguageServer, &WorkspaceCloseActions::stopLanguageServer},
        {WorkspaceCloseStep::terminateSessions, &WorkspaceCloseActions::terminateSessions},
        {WorkspaceCloseStep::stopWatching, &WorkspaceCloseActions::stopWatching},
        {WorkspaceCloseStep::releaseBuffers, &WorkspaceCloseActions::releaseBuffers},
    }};
    // This copy keeps the actions alive while a step is suspended, even if the scope goes away
    // meanwhile.
    const std::shared_ptr<WorkspaceCloseActions> actions = actions_;
    for (const auto& [step, action] : teardown) {
        // Noted before the step runs, so a step that fails is the last one in the list.
        steps_.append(step);
        co_await (actions.get()->*action)();
        guard.check();
    }
    co_return WorkspaceCloseOutcome::closed;
}

} // namespace varnel::shell_app
