#pragma once
// The root view the application entry runs. It owns the one customer controller of the process,
// starts the session restore, hands incoming app links to the controller after that restore, and
// decides what the window shows: the development environment for a signed-in administrator, else the
// customer mode, whose first screen without an account is the sign-in screen. The controller is
// handed down through a CustomerSessionScope that stays above both.

#include "base/async.h"
#include "base/lifetime.h"
#include "customer_app/model/customer_account.h"
#include "customer_app/shell/customer_workspace_shell.h"

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <memory>

class QQmlEngine;

namespace varnel {
class Clock;
class TimerSource;
} // namespace varnel

namespace varnel::customer_app {

class CustomerAnalyticsScope;
class CustomerController;
class CustomerLinkStream;
class CustomerServerService;
class CustomerSessionScope;

struct CustomerAuthGateParameters {
    using SignOut = std::function<QCoro::Task<bool>()>;

    CustomerServerService* service = nullptr;
    // May be null: no links arrive.
    CustomerLinkStream* links = nullptr;
    // The preview web view for an address and a reload token; for the customer workspace.
    std::function<QQuickItem*(const QString& address, int reloadToken)> previewBuilder;
    // Opens the update dialog; for the customer workspace.
    std::function<void()> showUpdates;
    // Opens the workspace invitation inbox over an item of the customer workspace; none leaves its
    // account menu without "받은 초대".
    std::function<void(QQuickItem* context, const CustomerInvitationsRequest& request)> showInvitations;
    // Wraps the customer workspace for the native menu bar; called with the item the wrapper goes
    // into and the workspace, it returns the item to show (the workspace itself when it adds none).
    std::function<QQuickItem*(QQuickItem* context, QQuickItem* workspace)> menuFrame;
    // The development environment for the signed-in administrator and the controller's sign-out.
    std::function<QQuickItem*(const CustomerAccount& account, SignOut signOut)> adminBuilder;
    // The engine the customer mode's views are made with.
    QQmlEngine* engine = nullptr;
    // The controller's clock and timers; the system's when null.
    const Clock* clock = nullptr;
    TimerSource* timers = nullptr;
};

class CustomerAuthGate : public QQuickItem {
    Q_OBJECT

public:
    enum class Mode { none, admin, customer };

    explicit CustomerAuthGate(CustomerAuthGateParameters parameters, QQuickItem* parent = nullptr);
    ~CustomerAuthGate() override;

    CustomerController& controller() const { return *controller_; }
    // The preview builder the customer mode gets: the entry's, for the addresses it may load.
    const std::function<QQuickItem*(const QString& address, int reloadToken)>& previewBuilder() const { return parameters_.previewBuilder; }
    Mode mode() const { return mode_; }
    // What the gate shows now: the development environment or the customer mode's root.
    QQuickItem* content() const { return content_; }
    // The item the session scope publishes from; everything the gate shows is below it.
    CustomerSessionScope* sessionScope() const { return sessionScope_; }
    // The restore the links wait for.
    QCoro::Task<void> restored() const { return restore_.future(); }

    // Called by the customer mode's home page once it is placed: fills it with the customer
    // workspace, wrapped by the menu frame.
    Q_INVOKABLE void fillHome(QQuickItem* home);

signals:
    void contentChanged();

private:
    void rebuild();
    QQuickItem* buildCustomerRoot();
    void linkArrived(const QString& address);
    static QCoro::Task<void> handOver(LifetimeGuard guard, CustomerAuthGate* gate, QCoro::Task<void> restored, QString address);
    // Marks the gate gone: no link is handed over after this, the subscription ends and the
    // controller is disposed.
    void leave();

    CustomerAuthGateParameters parameters_;
    std::unique_ptr<CustomerController> controller_;
    CustomerSessionScope* sessionScope_ = nullptr;
    CustomerAnalyticsScope* analyticsScope_ = nullptr;
    QPointer<QQuickItem> content_;
    Mode mode_ = Mode::none;
    // The account the content was built for: its user id, else its e-mail address (empty before
    // sign-in), so two accounts without an address still get a shell each.
    QString contentKey_;
    SharedOperation<void> restore_;
    QMetaObject::Connection subscription_;
    bool gone_ = false;
    Lifetime lifetime_{QStringLiteral("the sign-in gate")};
};

} // namespace varnel::customer_app
