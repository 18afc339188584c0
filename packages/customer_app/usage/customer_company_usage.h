#pragma once
// The company AI-usage card and page of the selected team workspace. For now they hold what they are
// given (the client, and the page's CSV saver) and show nothing; the usage views replace them.

#include <QCoroTask>
#include <QQuickItem>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

// Writes the CSV export under the suggested name: true when it was written. `text` is asked only once
// a place was chosen; none writes nothing.
using CustomerUsageCsvSaver = std::function<QCoro::Task<bool>(QString suggestedName, std::function<std::optional<QString>()> text)>;

class CustomerCompanyUsageCard : public QQuickItem {
    Q_OBJECT

public:
    explicit CustomerCompanyUsageCard(CustomerServerService* service, QQuickItem* parent = nullptr);
    CustomerServerService* service() const { return service_; }

private:
    CustomerServerService* service_;
};

class CustomerCompanyUsagePage : public QQuickItem {
    Q_OBJECT

public:
    CustomerCompanyUsagePage(CustomerServerService* service, CustomerUsageCsvSaver saver, QQuickItem* parent = nullptr);
    CustomerServerService* service() const { return service_; }
    const CustomerUsageCsvSaver& saver() const { return saver_; }

private:
    CustomerServerService* service_;
    CustomerUsageCsvSaver saver_;
};

} // namespace varnel::customer_app
