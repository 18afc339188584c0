#pragma once
// The shell shows the publishing views' location in its breadcrumb; `publishingLabel` names a page
// without a location at hand.

#include "customer_app/publication/customer_publishing_location.h"

namespace varnel::customer_app {

QString publishingLabel(CustomerPublishingPage page);

} // namespace varnel::customer_app
