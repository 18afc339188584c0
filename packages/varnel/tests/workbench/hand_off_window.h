#pragma once
// The main window as far as the workbench's hand-offs reach it: it takes navigation requests and
// holds the task slot; the workbench's dialog context and the side panel stand below it.

#include "renewal_app/navigation/renewal_navigation_request.h"
#include "renewal_app/task/renewal_task_scope.h"

#include <QList>
#include <QQuickItem>

namespace varnel::app::workbench_testing {

class HandOffWindow final : public QQuickItem,
                            public renewal_app::RenewalNavigationHandler,
                            public renewal_app::RenewalTaskScope {
    Q_OBJECT
    Q_INTERFACES(varnel::renewal_app::RenewalNavigationHandler varnel::renewal_app::RenewalTaskScope)
public:
    bool handleRenewalNavigation(const renewal_app::RenewalNavigationRequest& request) override
    {
        destinations.append(request.destination);
        return true;
    }
    renewal_app::RenewalTaskController* renewalTaskController() override { return &tasks; }

    QList<renewal_app::RenewalDestination> destinations;
    renewal_app::RenewalTaskController tasks;
};

} // namespace varnel::app::workbench_testing
