#pragma once
// The company AI-usage card and page of the selected team workspace, built only for administrators:
// the card shows the month's budget use, the page the whole report with its CSV export. Both keep
// what they read in memory only.

#include "customer_app/model/customer_usage.h"
#include "customer_app/usage/customer_usage_view.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerServerService;

// Writes the CSV export under the suggested name: true when it was written. `text` is asked only once
// a place was chosen; none writes nothing.
using CustomerUsageCsvSaver = std::function<QCoro::Task<bool>(QString suggestedName, std::function<std::optional<QString>()> text)>;

class CustomerCompanyUsageCard : public CustomerUsageView {
    Q_OBJECT
    Q_PROPERTY(QVariant percent READ percent NOTIFY changed)
    Q_PROPERTY(QVariant ratio READ ratio NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)

public:
    explicit CustomerCompanyUsageCard(CustomerServerService* service, bool offline = false, QQuickItem* parent = nullptr);

    const std::optional<CustomerCompanyUsage>& usage() const { return usage_; }
    QVariant percent() const;
    QVariant ratio() const;
    QString caption() const;

protected:
    QCoro::Task<bool> fetch(std::function<bool()> current) override;
    void dropData() override { usage_.reset(); }

private:
    std::optional<CustomerCompanyUsage> usage_;
};

class CustomerCompanyUsagePage : public CustomerUsageView {
    Q_OBJECT
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY changed)
    Q_PROPERTY(bool exporting READ exporting NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(QString centred READ centred NOTIFY changed)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY changed)
    Q_PROPERTY(QVariant usagePercent READ usagePercent NOTIFY changed)
    Q_PROPERTY(QString usageCaption READ usageCaption NOTIFY changed)
    Q_PROPERTY(QVariant requests READ requests NOTIFY changed)
    Q_PROPERTY(QString requestCaption READ requestCaption NOTIFY changed)
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    Q_PROPERTY(QVariantList actors READ actors NOTIFY changed)
    Q_PROPERTY(QVariant deployments READ deployments NOTIFY changed)
    Q_PROPERTY(QVariant productionDeployments READ productionDeployments NOTIFY changed)
    Q_PROPERTY(QVariant stagingDeployments READ stagingDeployments NOTIFY changed)
    Q_PROPERTY(QVariant previewLinks READ previewLinks NOTIFY changed)
    Q_PROPERTY(QVariant otherRequests READ otherRequests NOTIFY changed)

public:
    CustomerCompanyUsagePage(CustomerServerService* service, CustomerUsageCsvSaver saver, bool offline = false,
                             QQuickItem* parent = nullptr);

    const CustomerUsageCsvSaver& saver() const { return saver_; }
    const std::optional<CustomerCompanyUsageReport>& report() const { return report_; }
    bool hasReport() const { return report_.has_value(); }
    bool exporting() const { return exporting_; }
    // "다시 확인" is offered without a report while neither loading nor offline.
    bool canRetry() const { return !loading() && !offline(); }
    // The text shown centred without a report.
    QString centred() const;
    QString periodLabel() const;
    QVariant usagePercent() const;
    QString usageCaption() const;
    QVariant requests() const;
    QString requestCaption() const;
    QVariantList days() const;
    QVariantList actors() const;
    QVariant deployments() const;
    QVariant productionDeployments() const;
    QVariant stagingDeployments() const;
    QVariant previewLinks() const;
    QVariant otherRequests() const;

    Q_INVOKABLE void exportCsv();
    QCoro::Task<void> exportNow();

protected:
    QCoro::Task<bool> fetch(std::function<bool()> current) override;
    void dropData() override { report_.reset(); }
    void startedOver() override;

private:
    CustomerUsageCsvSaver saver_;
    std::optional<CustomerCompanyUsageReport> report_;
    bool exporting_ = false;
    quint64 exportGeneration_ = 0;
};

} // namespace varnel::customer_app
