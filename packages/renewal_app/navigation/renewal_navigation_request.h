#pragma once
// Asking the main window for another destination from anywhere below it: the request walks up the
// item tree from the sender to the nearest ancestor that handles it, so a view deep in the window
// needs no handle on the window.

#include "renewal_app/navigation/renewal_destination.h"

#include <QtPlugin>

class QQuickItem;

namespace varnel::renewal_app {

struct RenewalNavigationRequest {
    RenewalDestination destination = RenewalDestination::board;

    bool operator==(const RenewalNavigationRequest&) const = default;
};

// Implemented by the item that switches destinations (the main window's content).
class RenewalNavigationHandler {
public:
    virtual ~RenewalNavigationHandler() = default;
    // True when the request was taken; false lets it travel further up.
    virtual bool handleRenewalNavigation(const RenewalNavigationRequest& request) = 0;
};

// Sends the request from `from` to its ancestors, nearest first; false when none took it.
bool sendRenewalNavigationRequest(QQuickItem* from, const RenewalNavigationRequest& request);

} // namespace varnel::renewal_app

#define VarnelRenewalNavigationHandler_iid "varnel.renewal_app.RenewalNavigationHandler"
Q_DECLARE_INTERFACE(varnel::renewal_app::RenewalNavigationHandler, VarnelRenewalNavigationHandler_iid)
