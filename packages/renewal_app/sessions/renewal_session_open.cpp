#include "renewal_app/sessions/renewal_session_open.h"

namespace varnel::renewal_app {

void openRenewalSession(const RenewalSession& session, const RenewalSessionOpenSteps& steps)
{
    if (steps.select)
        steps.select(session.id);
    // Moving first: a change of destination closes the open task, which the open action may be
    // about to replace.
    if (!session.teamTask && steps.goToWorkbench)
        steps.goToWorkbench();
    if (session.onOpen)
        session.onOpen();
}

} // namespace varnel::renewal_app
