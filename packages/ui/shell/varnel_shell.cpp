/*
 * Stateless helpers that give QML pane names and task counts.
 */
#include "ui/shell/varnel_shell.h"

namespace varnel::ui {

VarnelShell::VarnelShell(QObject* parent) : QObject(parent) {}

QString VarnelShell::paneName(int pane) const
{
    // The range is checked before the cast, so enumName only receives declared panes.
    return pane >= 0 && pane < enumCount<VarnelPaneId>() ? enumName(VarnelPaneId(pane)) : QString();
}

VarnelTaskCounts VarnelShell::taskCounts(int running, int awaitingApproval, int errors) const
{
    return {.running = running, .awaitingApproval = awaitingApproval, .errors = errors};
}

} // namespace varnel::ui
