/*
 * Climbs the sender's parent items until a handler accepts the request.
 */
#include "renewal_app/navigation/renewal_navigation_request.h"

#include <QQuickItem>

namespace varnel::renewal_app {

bool sendRenewalNavigationRequest(QQuickItem* from, const RenewalNavigationRequest& request)
{
    // Starts at the parent, so the sender is not asked itself; a null sender gives false.
    for (QQuickItem* item = from ? from->parentItem() : nullptr; item; item = item->parentItem()) {
        if (auto* handler = qobject_cast<RenewalNavigationHandler*>(item)) {
            if (handler->handleRenewalNavigation(request))
                return true;
        }
    }
    return false;
}

} // namespace varnel::renewal_app
