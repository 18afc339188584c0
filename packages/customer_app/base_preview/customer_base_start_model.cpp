/*
 * Turns the controller's state into the texts and flags of a start page and runs its one action.
 * The owner passes everything through setInputs, which also subscribes to the controller, so its
 * changes are forwarded as the model's own signal and QML reads the getters again. The getters
 * compute from the live controller and cache nothing.
 */
#include "customer_app/base_preview/customer_base_start_model.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/views/customer_model_view.h"

namespace varnel::customer_app {

std::function<void()> customerBaseStartAction(CustomerController* controller)
{
    if (!controller || controller->busy() || controller->building() || controller->startingFromBase())
        return {};
    QPointer<CustomerController> held(controller);
    // The action can outlive the controller, so it holds a QPointer and does nothing once the
    // controller is gone. The state checks above run when the action is made, not when it is
    // called.
    return [held] {
        if (held)
            detach(held->startFromBase(), QStringLiteral("starting an app from the base app"));
    };
}

CustomerBaseStartModel::CustomerBaseStartModel(QObject* parent) : QObject(parent) {}

void CustomerBaseStartModel::setInputs(CustomerBaseStartInputs inputs)
{
    inputs_ = std::move(inputs);
    // A former controller must be disconnected before the switch, or it would keep raising changed
    // here. Passing the same controller again keeps the one connection, so signals don't double
    // up.
    if (controller_ != inputs_.controller) {
        disconnect(controllerConnection_);
        controller_ = inputs_.controller;
        if (controller_)
            controllerConnection_ = connect(controller_, &CustomerController::changed, this, &CustomerBaseStartModel::changed);
    }
    // Raised even for an unchanged controller, because the start action or the builder may differ.
    emit changed();
}

int CustomerBaseStartModel::appCount() const
{
    return controller_ && controller_->snapshot() ? int(controller_->snapshot()->projects.size()) : 0;
}

bool CustomerBaseStartModel::hasApps() const { return appCount() > 0; }

QString CustomerBaseStartModel::heading() const
{
    return hasApps() ? QStringLiteral("새 앱도 기본 앱에서 시작해요") : QStringLiteral("기본 앱에서 바로 시작해요");
}

QString CustomerBaseStartModel::subline() const
{
    return QStringLiteral("앱마다 따로 고치고 따로 출시해요. 지금 앱은 %1개예요.").arg(appCount());
}

QVariant CustomerBaseStartModel::errorText() const
{
    if (!controller_ || !controller_->errorText())
        return {};
    return *controller_->errorText();
}

bool CustomerBaseStartModel::hostedPreview() const
{
    return controller_ && inputs_.previewBuilder && controller_->service().basePreviewUrl().has_value();
}

void CustomerBaseStartModel::start() const
{
    if (inputs_.start)
        inputs_.start();
}

void CustomerBaseStartModel::buildPreview(QQuickItem* slot) const
{
    // hostedPreview proves the controller, the builder and the URL present, which the next
    // statement dereferences unchecked.
    if (!slot || !hostedPreview())
        return;
    QQuickItem* preview = inputs_.previewBuilder(controller_->service().basePreviewUrl()->toString(), 0);
    if (!preview)
        return;
    preview->setParent(slot);
    fillCustomerSlot(slot, preview);
}

QQuickItem* makeCustomerBaseStart(QQmlEngine& engine, CustomerBaseStartInputs inputs, QQuickItem* parent)
{
    auto* model = new CustomerBaseStartModel;
    model->setInputs(std::move(inputs));
    return makeCustomerModelView(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerBaseStart.qml")), model, parent);
}

} // namespace varnel::customer_app
