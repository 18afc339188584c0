#pragma once
// The window's one way of opening a session, whichever view asks (a board row or card, the task
// panel, a session menu): the session becomes the selected one, the window moves to the workbench
// unless the session is an agent-team task (which opens in the task slot over the current
// destination), and then the owner's open action runs.

#include "renewal_app/sessions/renewal_session.h"

#include <functional>

namespace varnel::renewal_app {

struct RenewalSessionOpenSteps {
    std::function<void(const QString& id)> select;
    std::function<void()> goToWorkbench;
};

void openRenewalSession(const RenewalSession& session, const RenewalSessionOpenSteps& steps);

} // namespace varnel::renewal_app
