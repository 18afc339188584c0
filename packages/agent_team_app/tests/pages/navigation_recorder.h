#pragma once
// The main window as far as a view's navigation requests reach it: it takes each request and keeps
// its destination.

#include "renewal_app/navigation/renewal_navigation_request.h"

#include <QList>
#include <QQuickItem>

namespace varnel::agent_team_app::testing {

class NavigationRecorder final : public QQuickItem, public renewal_app::RenewalNavigationHandler {
    Q_OBJECT
    Q_INTERFACES(varnel::renewal_app::RenewalNavigationHandler)
public:
    using QQuickItem::QQuickItem;
    bool handleRenewalNavigation(const renewal_app::RenewalNavigationRequest& request) override
    {
        destinations.append(request.destination);
        return true;
    }

    QList<renewal_app::RenewalDestination> destinations;
};

} // namespace varnel::agent_team_app::testing
