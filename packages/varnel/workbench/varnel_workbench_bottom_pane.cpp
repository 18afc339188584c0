// What the workbench gives the bottom pane: the tab, the terminals and their run actions, the
// problems with the language server's status, the verification log and the pane's hiding.

#include "varnel/workbench/varnel_workbench_state.h"

namespace varnel::app {

ui::VarnelServerStatusKind VarnelWorkbenchState::serverStatusKindOf(const core::LanguageServerStatus& status)
{
    using Kind = ui::VarnelServerStatusKind;
    if (std::holds_alternative<core::LanguageServerRunning>(status))
        return Kind::running;
    if (std::holds_alternative<core::LanguageServerAbsent>(status))
        return Kind::absent;
    if (std::holds_alternative<core::LanguageServerExited>(status))
        return Kind::exited;
    // Any status other than the three above reads as starting.
    return Kind::starting;
}

// Absent gives its reason and exited its code as decimal text, so code 1 becomes "1"; other states
// have no detail.
std::optional<QString> VarnelWorkbenchState::statusDetailOf(const core::LanguageServerStatus& status)
{
    if (const auto* absent = std::get_if<core::LanguageServerAbsent>(&status))
        return absent->reason;
    if (const auto* exited = std::get_if<core::LanguageServerExited>(&status))
        return QString::number(exited->exitCode);
    return std::nullopt;
}

// Builds a full snapshot each time instead of patching the last one, so a field left unset here is
// also absent from the pane after a refresh. The handlers capture `this` and must not outlive the
// workbench state.
terminal_app::VarnelBottomPaneFields VarnelWorkbenchState::bottomPaneFields()
{
    terminal_app::VarnelBottomPaneFields fields;
    fields.tab = bottomTab_;
    fields.onTabChanged = [this](terminal_app::BottomPaneTab tab) { setBottomTab(tab); };
    fields.terminals = terminals_.get();
    fields.runTargets = runTargets_;
    fields.terminalActions.onRun = [this](const runner::RunTarget& target) { run(target); };
    fields.terminalActions.onStopRun = [this] { stopActiveRun(); };
    fields.terminalActions.onRerun = [this] { rerunActive(); };
    fields.terminalActions.onPreview = [this] { openPreview(); };
    // Without a terminal manager the action stays empty.
    if (terminals_)
        fields.terminalActions.onNewTerminal = [this] { detach(openTerminal(), QStringLiteral("opening a terminal")); };
    fields.onClose = [this] { hideBottomPane(); };
    // Everything below depends on the problems bloc, including the server status and the restart
    // failure, so none of it is filled in before the bloc exists.
    if (!problems_)
        return fields;
    const language_app::ProblemsState& state = problems_->state();
    fields.problems = state.entries();
    fields.selectedProblem = state.selected();
    fields.problemsState = state;
    // The handler runs later than this snapshot, so it checks the bloc again.
    fields.dispatchProblems = [this](const language_app::ProblemsEvent& event) {
        if (problems_)
            problems_->add(event);
    };
    fields.onOpenProblem = [this](const language_app::ProblemEntryRef& given) {
        // The reference may point into the panel's list, which the selection below replaces.
        const language_app::ProblemEntryRef entry = given;
        if (!problems_)
            return;
        problems_->add(language_app::ProblemSelected{entry});
        // The bloc may have refused the selection (an entry no longer listed).
        if (problems_ && entry && problems_->state().selected() == entry)
            detach([](VarnelWorkbenchState* self, language_app::ProblemEntryRef opened) -> QCoro::Task<void> {
                // The lambda captures nothing and takes its values as parameters, which are kept
                // in the coroutine's frame. Captures would die with the temporary lambda at the
                // first suspension.
                QCoro::Task<bool> opening = self->openProblem(std::move(opened));
                co_await std::move(opening);
            }(this, entry), QStringLiteral("opening a problem's location"));
    };
    if (languageServer_) {
        fields.serverStatusKind = serverStatusKindOf(state.serverStatus());
        fields.serverStatusDetail = statusDetailOf(state.serverStatus());
        fields.onRestartServer = [this] { detach(restartLanguageServer(), QStringLiteral("restarting the language server")); };
    }
    fields.restartFailure = restartFailure_;
    return fields;
}

// Makes the controller on first use and returns the same one afterwards, so the connections below
// are set up once per controller.
terminal_app::VarnelBottomPaneController* VarnelWorkbenchState::bottomPane()
{
    if (bottomPane_)
        return bottomPane_;
    bottomPane_ = new terminal_app::VarnelBottomPaneController(bottomPaneFields(), this);
    const auto refresh = [this] {
        if (bottomPane_)
            bottomPane_->setFields(bottomPaneFields());
    };
    // The problems bloc is made during start-up and announced by a rebuild; the pane follows the
    // bloc it sees then.
    const auto follow = [this, refresh] {
        // The changed signal fires for many reasons. Connecting again to the same bloc would run
        // refresh several times for one change.
        if (problems_.get() == followedProblems_.data())
            return;
        followedProblems_ = problems_.get();
        if (followedProblems_)
            connect(followedProblems_.data(), &language_app::ProblemsBloc::stateChanged, bottomPane_, refresh);
    };
    // Follows before refreshing, so a bloc that has just appeared is connected by the time its
    // state is read. The pane is the context object, so the connection ends with it.
    connect(this, &VarnelWorkbenchState::changed, bottomPane_, [follow, refresh] {
        follow();
        refresh();
    });
    // The bloc may already exist when the pane is first asked for, and then no later announcement
    // is needed to connect it.
    follow();
    return bottomPane_;
}

} // namespace varnel::app
