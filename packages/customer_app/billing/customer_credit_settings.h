#pragma once
// The state of the extra AI credit panel, living as long as the panel: the status request (started
// once the panel has a client, replaced by every refresh; the newer request decides), the busy flag
// that lets one action run at a time, the consent box and the notice of the last action. Results
// that arrive after the panel went are dropped.

#include "customer_app/billing/customer_credit_status.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::customer_app {

class CustomerController;
class CustomerServerService;

// Asks the question with the action's label; true only when the person chose the action.
using CustomerConfirmer = std::function<QCoro::Task<bool>(QString message, QString actionLabel)>;

class CustomerCreditSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page hands the controller; the panel reads only its hosted-service client.
    Q_PROPERTY(QObject* controller READ controller WRITE setController NOTIFY changed)
    // The panel's view, which the confirmation dialog opens above.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    // "waiting", "failed" or "status": what the last finished request left, the first one pending.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY changed)
    Q_PROPERTY(QVariant notice READ notice NOTIFY changed)
    Q_PROPERTY(QString balanceLine READ balanceLine NOTIFY changed)
    Q_PROPERTY(QVariant rechargeLine READ rechargeLine NOTIFY changed)
    Q_PROPERTY(QVariant noOfferLine READ noOfferLine NOTIFY changed)
    Q_PROPERTY(QStringList offerLines READ offerLines NOTIFY changed)
    Q_PROPERTY(QVariant perRunLine READ perRunLine NOTIFY changed)
    Q_PROPERTY(QString validityLine READ validityLine NOTIFY changed)
    Q_PROPERTY(bool warning READ warning NOTIFY changed)
    // Each {key, label, enabled}, in the row's order.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY changed)
    Q_PROPERTY(bool consentShown READ consentShown NOTIFY changed)
    Q_PROPERTY(QString consentText READ consentText NOTIFY changed)
    Q_PROPERTY(bool turnOnEnabled READ turnOnEnabled NOTIFY changed)

public:
    explicit CustomerCreditSettingsModel(QObject* parent = nullptr);
    ~CustomerCreditSettingsModel() override;

    QObject* controller() const;
    void setController(QObject* controller);
    CustomerServerService* service() const { return service_; }
    // Starts the first status request when the panel has none yet.
    void setService(CustomerServerService* service);
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    // The customer dialog above the view by default.
    void setConfirmer(CustomerConfirmer confirmer) { confirmer_ = std::move(confirmer); }

    QString explanation() const;
    QString phase() const;
    bool busy() const { return busy_; }
    bool consent() const { return consent_; }
    void setConsent(bool consent);
    QVariant notice() const { return notice_ ? QVariant(*notice_) : QVariant(); }
    const std::optional<QString>& noticeText() const { return notice_; }
    const std::optional<CustomerCreditStatus>& status() const { return status_; }
    const CustomerCreditLines& lines() const { return lines_; }

    QString balanceLine() const { return lines_.balance; }
    QVariant rechargeLine() const;
    QVariant noOfferLine() const;
    QStringList offerLines() const { return lines_.offer; }
    QVariant perRunLine() const;
    QString validityLine() const { return lines_.validity; }
    bool warning() const { return lines_.warning; }
    QVariantList buttons() const;
    bool consentShown() const { return lines_.consentShown; }
    QString consentText() const { return lines_.consentText; }
    bool turnOnEnabled() const { return !busy_ && consent_; }

    // Clears the consent and requests the status anew.
    Q_INVOKABLE void refresh();
    // A button of the row by its key.
    Q_INVOKABLE void press(const QString& key);
    // "동의하고 자동 충전 켜기".
    Q_INVOKABLE void turnOn();

    // The awaitable halves, for tests; each finishes with its action.
    QCoro::Task<void> loadStatus();
    QCoro::Task<void> pressNow(CustomerCreditAction action);
    QCoro::Task<void> turnOnNow();

signals:
    void changed();

private:
    // One action at a time; success shows `success` and refreshes, failure shows the fixed notice.
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> action, std::optional<QString> success);
    QCoro::Task<bool> confirm(QString message, QString actionLabel);
    void rebuild();

    QPointer<CustomerController> controller_;
    CustomerServerService* service_ = nullptr;
    QPointer<QQuickItem> view_;
    CustomerConfirmer confirmer_;
    std::optional<CustomerCreditStatus> status_;
    bool failed_ = false;
    quint64 requests_ = 0;
    bool busy_ = false;
    bool consent_ = false;
    std::optional<QString> notice_;
    CustomerCreditLines lines_;
};

// The customer dialog that asks `message` with "돌아가기" and `actionLabel`, 520 wide at most; a
// dismissal answers false.
QCoro::Task<bool> confirmCustomerAction(QQuickItem* context, QString message, QString actionLabel);

// The grid of this month's usage measures for the width available (none: unbounded).
class CustomerBillingGrid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double available READ available WRITE setAvailable NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(double tileWidth READ tileWidth NOTIFY changed)
    // The four measures, each {label, value}.
    Q_PROPERTY(QVariantList measures READ measures CONSTANT)
    Q_PROPERTY(double tileGap READ tileGapValue CONSTANT)
    Q_PROPERTY(double rowGap READ rowGapValue CONSTANT)

public:
    using QObject::QObject;

    static constexpr double tileGap = 24;
    static constexpr double rowGap = 20;
    static int columnsFor(std::optional<double> available);
    static double tileWidthFor(double available, int columns);

    double available() const { return available_; }
    void setAvailable(double available);
    int columns() const { return columnsFor(available_); }
    double tileWidth() const { return tileWidthFor(available_, columns()); }
    static QVariantList measures();
    double tileGapValue() const { return tileGap; }
    double rowGapValue() const { return rowGap; }
    // Sets the page header's title to 20 px bold.
    Q_INVOKABLE void styleHeader(QObject* headerStyle) const;

signals:
    void changed();

private:
    double available_ = 0;
};

} // namespace varnel::customer_app
