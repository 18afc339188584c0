/*
 * Names each publishing page for the breadcrumb and carries a location up the Qt Quick item tree.
 * The walk runs synchronously and ends at the first listener that returns true.
 */
#include "customer_app/publication/customer_publishing_location.h"

#include <QQuickItem>

namespace varnel::customer_app {

QString CustomerPublishingLocation::label() const
{
    switch (page) {
    case CustomerPublishingPage::overview: return QStringLiteral("공유 · 출시");
    case CustomerPublishingPage::domain: return QStringLiteral("공유 · 출시 / 내 도메인");
    // Preparation and review share one breadcrumb, so the label alone cannot tell them apart.
    case CustomerPublishingPage::preparation:
    case CustomerPublishingPage::review: return QStringLiteral("공유 · 출시 / 스토어");
    }
    return {};
}

bool sendCustomerPublishingLocation(QQuickItem* from, const CustomerPublishingLocation& location)
{
    // Starting at the parent means a sender that is itself a listener skips itself; a null sender
    // yields false.
    for (QQuickItem* item = from ? from->parentItem() : nullptr; item; item = item->parentItem()) {
        // The cast finds the interface only on items that list it in Q_INTERFACES.
        if (auto* listener = qobject_cast<CustomerPublishingListener*>(item)) {
            if (listener->publishingMoved(location))
                return true;
        }
    }
    return false;
}

} // namespace varnel::customer_app
