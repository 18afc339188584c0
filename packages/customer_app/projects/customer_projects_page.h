#pragma once
// The apps list as the shell's page, in its home form or as the apps page: the shell's new-app
// action (none while a build runs), its way to open and to share an app, its preview builder and,
// on the apps page while full-stack apps are available, the embedded full-stack list at its foot.

#include "customer_app/projects/customer_projects_model.h"
#include "customer_app/shell_pages/customer_shell_pages.h"

namespace varnel::customer_app {

// The inputs the shell hands the apps list now.
CustomerProjectsInputs customerProjectsInputs(CustomerWorkspaceShell& shell, bool home);

class CustomerProjectsPage : public CustomerShellPage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool home READ home WRITE setHome NOTIFY homeChanged)

public:
    explicit CustomerProjectsPage(QQuickItem* parent = nullptr) : CustomerShellPage(parent) {}

    bool home() const { return home_; }
    void setHome(bool home);

signals:
    void homeChanged();

protected:
    void fill(CustomerWorkspaceShell& shell) override;

private:
    bool home_ = false;
};

} // namespace varnel::customer_app
