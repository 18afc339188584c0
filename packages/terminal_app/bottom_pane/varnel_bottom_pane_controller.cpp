/*
 * Passes one set of fields on to the terminal body's controller and the problems panel's
 * controller, and answers the remaining properties from the stored copy. The terminal controller
 * stays the same for this object's lifetime, while the panel controller is replaced when its
 * callbacks appear or disappear. User actions travel the other way, through the callbacks in the
 * current fields.
 */
#include "terminal_app/bottom_pane/varnel_bottom_pane_controller.h"

namespace varnel::terminal_app {

using language_app::ProblemsState;
using language_app::VarnelProblemsPanelController;

VarnelBottomPaneController::VarnelBottomPaneController(VarnelBottomPaneFields fields, QObject* parent)
    : QObject(parent), terminal_(new VarnelTerminalBodyController(this))
{
    // Runs after the terminal controller exists, because it is used at once; this call also builds
    // the first problems panel.
    setFields(std::move(fields));
}

VarnelBottomPaneController::~VarnelBottomPaneController() = default;

void VarnelBottomPaneController::setFields(VarnelBottomPaneFields fields)
{
    // Stored first: the updates below and the getters that run on the signal all read the stored
    // fields.
    fields_ = std::move(fields);
    terminal_->setActions(fields_.terminalActions);
    terminal_->setRunTargets(fields_.runTargets);
    terminal_->setManager(fields_.terminals);
    updateProblemsPanel();
    emit fieldsChanged();
}

QStringList VarnelBottomPaneController::tabTexts() const
{
    QStringList texts;
    // The order must follow the enumerators, because the strip's index is converted straight to
    // and from the enum.
    for (const BottomPaneTab tab : {BottomPaneTab::terminal, BottomPaneTab::problems, BottomPaneTab::verificationLog})
        texts.append(bottomPaneTabText(tab, fields_.problemsState, fields_.problems));
    return texts;
}

ProblemsState VarnelBottomPaneController::panelState() const
{
    if (fields_.problemsState)
        return *fields_.problemsState;
    // Every severity is let through, so the fallback filters out none of the given problems.
    return ProblemsState(fields_.problems, core::LanguageServerStarting{}, fields_.selectedProblem, ProblemsState::allSeverities(),
                         language_app::ProblemQuickFixState::idle());
}

void VarnelBottomPaneController::updateProblemsPanel()
{
    const bool dispatches = bool(fields_.dispatchProblems);
    const bool opens = bool(fields_.onOpenProblem);
    // The panel decides what it enables from whether it has callbacks at all, so a change in which
    // callbacks exist needs a new panel controller; the callbacks themselves are read when used.
    if (problemsPanel_ && dispatches == panelDispatches_ && opens == panelOpens_) {
        problemsPanel_->setState(panelState());
        return;
    }
    // Stays empty when the field has no callback, so that the panel can see its absence. The
    // lambda checks again when called, as the fields may have been replaced since.
    VarnelProblemsPanelController::Dispatch dispatch;
    if (dispatches)
        dispatch = [this](const language_app::ProblemsEvent& event) {
            if (fields_.dispatchProblems)
                fields_.dispatchProblems(event);
        };
    VarnelProblemsPanelController::Open open;
    if (opens)
        open = [this](const language_app::ProblemEntryRef& entry) {
            if (fields_.onOpenProblem)
                fields_.onOpenProblem(entry);
        };
    // The new controller is in place before the signal, so handlers that read the property get it.
    // The old one is kept aside and deleted later from the event loop.
    auto previous = std::exchange(problemsPanel_, std::make_unique<VarnelProblemsPanelController>(panelState(), dispatch, open, this));
    // Records what this panel was built with, for the comparison on the next update.
    panelDispatches_ = dispatches;
    panelOpens_ = opens;
    emit problemsPanelChanged();
    // The view may still hold the previous controller until its bindings run.
    if (previous)
        previous.release()->deleteLater();
}

QVariant VarnelBottomPaneController::statusDetail() const
{
    // An invalid QVariant stands for no text; a present but empty string is still passed as a
    // string.
    return fields_.serverStatusDetail ? QVariant(*fields_.serverStatusDetail) : QVariant();
}

QVariant VarnelBottomPaneController::restartFailure() const
{
    return fields_.restartFailure ? QVariant(*fields_.restartFailure) : QVariant();
}

void VarnelBottomPaneController::chooseTab(int index)
{
    // The upper bound is the last enumerator, so a tab added after it must replace it here. The
    // selection itself moves only when new fields arrive with another tab.
    if (index < 0 || index > int(BottomPaneTab::verificationLog) || !fields_.onTabChanged)
        return;
    fields_.onTabChanged(BottomPaneTab(index));
}

void VarnelBottomPaneController::close()
{
    if (fields_.onClose)
        fields_.onClose();
}

void VarnelBottomPaneController::restartServer()
{
    if (fields_.onRestartServer)
        fields_.onRestartServer();
}

} // namespace varnel::terminal_app
