#pragma once
// The shell's pages that are items made in C++ over the shell's client, controller and preview
// builder: each is placed in the page table as one QML element given the shell, and fills itself.

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerWorkspaceShell;

class CustomerShellPage : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QObject* shell READ shell WRITE setShell NOTIFY shellChanged)

public:
    QObject* shell() const;
    void setShell(QObject* shell);

signals:
    void shellChanged();

protected:
    explicit CustomerShellPage(QQuickItem* parent);
    void componentComplete() override;
    // Makes the page's content once the shell is known and the item is complete.
    virtual void fill(CustomerWorkspaceShell& shell) = 0;
    // Keeps `child` the size of this page.
    void keepFilled(QQuickItem* child);

private:
    void fillOnce();

    QPointer<CustomerWorkspaceShell> shell_;
    bool filled_ = false;
};

// The feedback board over the shell's client.
class CustomerFeedbackPage : public CustomerShellPage {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CustomerFeedbackPage(QQuickItem* parent = nullptr) : CustomerShellPage(parent) {}

protected:
    void fill(CustomerWorkspaceShell& shell) override;
};

// The base start page; its start action follows the controller (none while it is busy).
class CustomerBaseStartPage : public CustomerShellPage {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CustomerBaseStartPage(QQuickItem* parent = nullptr) : CustomerShellPage(parent) {}

protected:
    void fill(CustomerWorkspaceShell& shell) override;
};

} // namespace varnel::customer_app
