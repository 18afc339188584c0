/*
 * Loads a company's AI usage through the service client and turns it into values QML can bind to,
 * for a small card and for a full page. The base view decides when to load and calls fetch(); each
 * class keeps the answer in one optional, and its getters work from that optional when `changed`
 * is emitted. The page can also write its report as CSV. That export runs beside the loads under
 * its own generation counter, but it shares the view's single message with them.
 */
#include "customer_app/usage/customer_company_usage.h"

#include "base/async.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/usage/customer_usage_figures.h"

#include <QPointer>

namespace varnel::customer_app {

namespace {

// None becomes an invalid QVariant, which QML reads as undefined, so a missing figure stays
// distinct from a real 0.
QVariant maybe(const std::optional<qint64>& value) { return value ? QVariant(*value) : QVariant(); }

template <class T>
QVariantList variants(const QList<T>& values)
{
    QVariantList list;
    for (const T& value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

} // namespace

CustomerCompanyUsageCard::CustomerCompanyUsageCard(CustomerServerService* service, bool offline, QQuickItem* parent)
    : CustomerUsageView(service, offline,
                        {QStringLiteral("연결 후 확인할 수 있습니다"), QStringLiteral("회사 한도가 설정되지 않았습니다"),
                         QStringLiteral("사용량을 불러오지 못했습니다")},
                        QStringLiteral("qrc:/varnel/customer_app/CustomerCompanyUsageCardView.qml"), parent)
{
    setObjectName(QStringLiteral("customer.usage.card"));
    // Read when the view is fitted, so it has to be set before the card is first shown.
    keepOwnHeight();
}

QVariant CustomerCompanyUsageCard::percent() const
{
    // With 30 spent and 12 reserved of a limit of 100 this gives 42; without usage or a positive
    // limit it is undefined.
    return usage_ ? maybe(customerUsagePercent(usage_->spentMicroKrw, usage_->reservedMicroKrw, usage_->limitMicroKrw)) : QVariant();
}

QVariant CustomerCompanyUsageCard::ratio() const
{
    if (!usage_)
        return {};
    const std::optional<double> ratio = customerUsageRatio(usage_->spentMicroKrw, usage_->reservedMicroKrw, usage_->limitMicroKrw);
    return ratio ? QVariant(*ratio) : QVariant();
}

QString CustomerCompanyUsageCard::caption() const { return customerUsageCardCaption(usage_, message()); }

QCoro::Task<bool> CustomerCompanyUsageCard::fetch(std::function<bool()> current)
{
    CustomerServerService* client = service();
    // Not in a conditional expression: GCC 12 miscompiles a co_await there.
    std::optional<CustomerCompanyUsage> usage;
    // Without a client nothing is awaited: the empty result clears the card and returns false,
    // which loadNow() shows as the not-configured text.
    if (client)
        usage = co_await client->companyUsage();
    // The card may be gone or started over after the await, so members are touched only once
    // `current` holds. An empty answer is stored too, replacing older figures.
    if (current())
        usage_ = usage;
    co_return usage.has_value();
}

CustomerCompanyUsagePage::CustomerCompanyUsagePage(CustomerServerService* service, CustomerUsageCsvSaver saver, bool offline,
                                                   QQuickItem* parent)
    : CustomerUsageView(service, offline,
                        {QStringLiteral("연결 후 사용량을 확인할 수 있습니다"), QStringLiteral("회사 AI 사용량 집계가 설정되지 않았습니다"),
                         QStringLiteral("사용량을 불러오지 못했습니다. 권한과 연결 상태를 확인해 주세요.")},
                        QStringLiteral("qrc:/varnel/customer_app/CustomerCompanyUsagePageView.qml"), parent),
      saver_(std::move(saver))
{
    setObjectName(QStringLiteral("customer.usage.page"));
}

QCoro::Task<bool> CustomerCompanyUsagePage::fetch(std::function<bool()> current)
{
    CustomerServerService* client = service();
    std::optional<CustomerCompanyUsageReport> report;
    if (client)
        report = co_await client->companyUsageReport();
    // Same rule as on the card: a late report is discarded, and the return value uses only the
    // local copy. An exception skips this line and leaves it to loadNow() to drop the data.
    if (current())
        report_ = report;
    co_return report.has_value();
}

void CustomerCompanyUsagePage::startedOver()
{
    // A waiting export now fails its `current` check and returns without clearing the flag, so the
    // flag is cleared here; otherwise exportNow() would refuse every later export.
    ++exportGeneration_;
    exporting_ = false;
}

QString CustomerCompanyUsagePage::centred() const { return hasMessage() ? messageText() : QStringLiteral("사용량을 확인하고 있습니다"); }

QString CustomerCompanyUsagePage::periodLabel() const { return report_ ? report_->periodLabel() : QString(); }

QVariant CustomerCompanyUsagePage::usagePercent() const
{
    return report_ ? maybe(customerUsagePercent(report_->spentMicroKrw, report_->reservedMicroKrw, report_->limitMicroKrw)) : QVariant();
}

QString CustomerCompanyUsagePage::usageCaption() const { return report_ ? report_->usageCaption() : QString(); }

// Without a report this is 0, not undefined as the deployment figures are.
QVariant CustomerCompanyUsagePage::requests() const { return report_ ? QVariant(report_->requests) : QVariant(0); }

QString CustomerCompanyUsagePage::requestCaption() const { return report_ ? report_->requestCaption() : QString(); }

QVariantList CustomerCompanyUsagePage::days() const { return report_ ? variants(customerUsageDays(*report_)) : QVariantList(); }

QVariantList CustomerCompanyUsagePage::actors() const { return report_ ? variants(customerUsageActors(*report_)) : QVariantList(); }

// Undefined in two cases: no report yet, or a report that doesn't carry this count. The three
// getters below work alike.
QVariant CustomerCompanyUsagePage::deployments() const { return report_ ? maybe(report_->deployments) : QVariant(); }

QVariant CustomerCompanyUsagePage::productionDeployments() const { return report_ ? maybe(report_->productionDeployments) : QVariant(); }

QVariant CustomerCompanyUsagePage::stagingDeployments() const { return report_ ? maybe(report_->stagingDeployments) : QVariant(); }

QVariant CustomerCompanyUsagePage::previewLinks() const { return report_ ? maybe(report_->previewLinks) : QVariant(); }

QVariant CustomerCompanyUsagePage::otherRequests() const { return report_ ? QVariant(report_->otherRequests()) : QVariant(0); }

void CustomerCompanyUsagePage::exportCsv() { detach(exportNow(), QStringLiteral("exporting company usage")); }

QCoro::Task<void> CustomerCompanyUsagePage::exportNow()
{
    // One export at a time, and only with a report, a connection and a saver to write it.
    if (exporting_ || !report_ || offline() || !saver_)
        co_return;
    const quint64 generation = exportGeneration_;
    exporting_ = true;
    // Clears the previous result and, through `changed`, also announces that exporting_ is now
    // true.
    setMessage(std::nullopt);
    QPointer<CustomerCompanyUsagePage> self(this);
    const auto current = [self, generation] { return self && self->mounted() && self->exportGeneration_ == generation; };
    // Runs when the saver asks for it, not now: a refresh in the meantime means the newer report
    // is written, and a page that went offline, lost its report or started over yields none.
    const auto text = [self, current]() -> std::optional<QString> {
        if (!current() || self->offline() || !self->report_)
            return std::nullopt;
        return self->report_->toCsv();
    };
    // A copy: the call may outlive the page.
    const CustomerUsageCsvSaver saver = saver_;
    // Three outcomes: unset when the saver threw, false when nothing was written, true when the
    // file was saved.
    std::optional<bool> saved;
    try {
        saved = co_await saver(customerUsageCsvName(report_->periodStart), text);
    } catch (const std::exception&) {
    }
    // Leaves exporting_ alone: startedOver() has already reset it, and it may by now belong to a
    // newer export.
    if (!current())
        co_return;
    exporting_ = false;
    // When nothing was written there is no message to set, so `changed` is emitted directly to
    // announce the end of the export.
    if (!saved)
        setMessage(QStringLiteral("CSV를 저장하지 못했습니다. 저장 위치를 다시 선택해 주세요."));
    else if (*saved)
        setMessage(QStringLiteral("CSV를 저장했습니다"));
    else
        emit changed();
}

} // namespace varnel::customer_app
