/*
 * Connects the apps list to the workspace shell. customerProjectsInputs() turns the shell's
 * present state into inputs, and fill() builds the page from them, then hands the model fresh
 * inputs on every change of the shell. The callbacks hold the shell weakly, so they do nothing
 * once it is gone.
 */
#include "customer_app/projects/customer_projects_page.h"

#include "customer_app/shell/customer_workspace_shell.h"

#include <QQmlEngine>

namespace varnel::customer_app {

CustomerProjectsInputs customerProjectsInputs(CustomerWorkspaceShell& shell, bool home)
{
    QPointer<CustomerWorkspaceShell> held(&shell);
    CustomerProjectsInputs inputs;
    inputs.controller = shell.controller();
    inputs.home = home;
    // Left empty when no new app is offered; the model's canCreate() reads exactly that, so the
    // action's presence is the flag.
    if (shell.newAppOffered())
        inputs.create = [held] {
            if (held)
                held->requestNewApp();
        };
    inputs.open = [held](const CustomerProject& project) {
        if (held)
            held->openProject(project.id);
    };
    inputs.share = [held](const CustomerProject& project) {
        if (held)
            held->shareProject(project.id);
    };
    inputs.previewBuilder = shell.previewBuilder();
    if (!home && shell.remoteAvailable())
        inputs.trailing = [held](QQuickItem* area) {
            if (held)
                held->fillRemoteWorkspace(area, QStringLiteral("list"));
        };
    return inputs;
}

void CustomerProjectsPage::setHome(bool home)
{
    if (home == home_)
        return;
    home_ = home;
    emit homeChanged();
}

void CustomerProjectsPage::fill(CustomerWorkspaceShell& shell)
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    QQuickItem* page = makeCustomerProjects(*engine, customerProjectsInputs(shell, home_), this);
    if (!page)
        return;
    page->setParent(this);
    auto* model = page->property("model").value<CustomerProjectsModel*>();
    if (!model)
        return;
    // The new-app action and the full-stack list follow the shell.
    QPointer<CustomerWorkspaceShell> held(&shell);
    const bool home = home_;
    // With the model as context object, Qt drops this connection when the model is destroyed, so
    // the captured raw pointer is never used after that.
    connect(&shell, &CustomerWorkspaceShell::changed, model, [model, held, home] {
        if (held)
            model->setInputs(customerProjectsInputs(*held, home));
    });
}

} // namespace varnel::customer_app
