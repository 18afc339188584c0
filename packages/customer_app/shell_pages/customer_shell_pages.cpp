#include "customer_app/shell_pages/customer_shell_pages.h"

#include "customer_app/base_preview/customer_base_start_model.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/customer_feedback/customer_feedback.h"
#include "customer_app/shell/customer_workspace_shell.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::customer_app {

CustomerShellPage::CustomerShellPage(QQuickItem* parent) : QQuickItem(parent) {}

QObject* CustomerShellPage::shell() const { return shell_; }

void CustomerShellPage::setShell(QObject* shell)
{
    auto* workspace = qobject_cast<CustomerWorkspaceShell*>(shell);
    if (workspace == shell_)
        return;
    shell_ = workspace;
    emit shellChanged();
    if (isComponentComplete())
        fillOnce();
}

void CustomerShellPage::componentComplete()
{
    QQuickItem::componentComplete();
    fillOnce();
}

void CustomerShellPage::fillOnce()
{
    // The shell makes every page anew when it is shown, so one filling is the page's whole life.
    if (filled_ || !shell_)
        return;
    filled_ = true;
    fill(*shell_);
}

void CustomerShellPage::keepFilled(QQuickItem* child)
{
    child->setParentItem(this);
    const auto fit = [this, child] { child->setSize(size()); };
    connect(this, &QQuickItem::widthChanged, child, fit);
    connect(this, &QQuickItem::heightChanged, child, fit);
    fit();
}

void CustomerFeedbackPage::fill(CustomerWorkspaceShell& shell)
{
    // Made without a parent item, so that taking its place in the window below is the scene change
    // on which it builds its view, in this page's QML context.
    auto* board = new CustomerFeedback(shell.service());
    board->setParent(this);
    if (QQmlContext* context = qmlContext(this))
        QQmlEngine::setContextForObject(board, context);
    keepFilled(board);
}

void CustomerBaseStartPage::fill(CustomerWorkspaceShell& shell)
{
    QQmlEngine* engine = qmlEngine(this);
    CustomerController* controller = shell.controller();
    if (!engine || !controller)
        return;
    const CustomerPreviewBuilder builder = shell.previewBuilder();
    const auto inputs = [controller, builder] {
        return CustomerBaseStartInputs{controller, customerBaseStartAction(controller), builder};
    };
    QQuickItem* page = makeCustomerBaseStart(*engine, inputs(), this);
    if (!page)
        return;
    page->setParent(this);
    auto* model = page->property("model").value<CustomerBaseStartModel*>();
    if (model)
        connect(controller, &CustomerController::changed, model, [model, inputs] { model->setInputs(inputs()); });
}

} // namespace varnel::customer_app
