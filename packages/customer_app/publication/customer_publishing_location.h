#pragma once
// Where the publishing views say the customer is: which app, which publishing page, and the way back
// to the overview (none on the overview itself). The notice rises through the item tree from the view
// that sends it to the nearest listener, so a view deep in a page needs no handle on the shell.

#include "base/enum_text.h"

#include <QString>
#include <QtPlugin>
#include <functional>

class QQuickItem;

namespace varnel::customer_app {

VARNEL_ENUM(CustomerPublishingPage, overview, domain, preparation, review)

struct CustomerPublishingLocation {
    QString projectId;
    CustomerPublishingPage page = CustomerPublishingPage::overview;
    // Present exactly when `page` is not the overview.
    std::function<void()> back;

    // The breadcrumb text of the page.
    QString label() const;
};

// Implemented by the item that takes the notices (the share page, which hands them to the shell).
class CustomerPublishingListener {
public:
    virtual ~CustomerPublishingListener() = default;
    // True when the notice was taken; false lets it travel further up.
    virtual bool publishingMoved(const CustomerPublishingLocation& location) = 0;
};

// Sends the notice from `from` to its ancestors, nearest first; false when none took it.
bool sendCustomerPublishingLocation(QQuickItem* from, const CustomerPublishingLocation& location);

} // namespace varnel::customer_app

#define VarnelCustomerPublishingListener_iid "varnel.customer_app.CustomerPublishingListener"
Q_DECLARE_INTERFACE(varnel::customer_app::CustomerPublishingListener, VarnelCustomerPublishingListener_iid)
