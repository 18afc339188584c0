/*
 * Backs the workspace-check notice: the texts stay as they were chosen, while the button follows
 * the controller's busy state through its change signal.
 */
#include "varnel/renewed_shell/renewed_workspace_check.h"

#include "base/async.h"

namespace varnel::app {

RenewedWorkspaceCheck::RenewedWorkspaceCheck(RenewedNoticeChoice choice, customer_app::CustomerIdeWorkspaceController* controller,
                                             QObject* parent)
    : QObject(parent), choice_(std::move(choice)), controller_(controller)
{
    if (controller_)
        connect(controller_, &customer_app::CustomerIdeWorkspaceController::changed, this, &RenewedWorkspaceCheck::buttonEnabledChanged);
}

bool RenewedWorkspaceCheck::buttonEnabled() const { return controller_ ? !controller_->busy() : choice_.buttonEnabled; }

void RenewedWorkspaceCheck::recheck()
{
    // The state is asked again here, so a press that arrives while the controller is busy starts
    // no second refresh.
    if (controller_ && buttonEnabled())
        detach(controller_->refresh(), QStringLiteral("checking the team workspace again"));
}

} // namespace varnel::app
