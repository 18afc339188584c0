#include "customer_app/usage/customer_company_usage.h"

namespace varnel::customer_app {

CustomerCompanyUsageCard::CustomerCompanyUsageCard(CustomerServerService* service, QQuickItem* parent)
    : QQuickItem(parent), service_(service)
{
    setObjectName(QStringLiteral("customer.usage.card"));
}

CustomerCompanyUsagePage::CustomerCompanyUsagePage(CustomerServerService* service, CustomerUsageCsvSaver saver, QQuickItem* parent)
    : QQuickItem(parent), service_(service), saver_(std::move(saver))
{
    setObjectName(QStringLiteral("customer.usage.page"));
}

} // namespace varnel::customer_app
