#pragma once
// The customer shell's quick switcher: the customer's apps, the full-stack apps with the commands
// that apply now, and the menu pages, as groups for the kit's command palette, which does the
// matching and the keys. A chosen entry's value says what to do; `dispatch` does it.

#include "customer_app/controller/customer_controller.h"
#include "customer_app/remote/customer_remote_command.h"
#include "customer_app/remote/customer_remote_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace varnel::customer_app {

struct CustomerCommandGroup {
    QString title;
    // (label, value) pairs in order.
    QList<std::pair<QString, QString>> items;
};

// The groups in order: "내 앱" (always, even empty), "풀스택 앱" (only with `remote` and at least
// one available command), "메뉴". `remote` is null while full-stack features are unavailable.
QList<CustomerCommandGroup> customerCommandGroups(const CustomerController& controller, const CustomerRemoteController* remote,
                                                  bool onFullstackPage);

struct CustomerCommandTargets {
    std::function<void(const QString& id)> openRemote;
    std::function<void(CustomerRemoteCommand command)> runRemote;
};

// Does what the chosen value says; values the search did not make are ignored.
void dispatchCustomerCommand(const QString& value, CustomerController& controller, const CustomerCommandTargets& targets);

// The search's view state: the groups for the palette and the query it reports.
class CustomerCommandSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the customer shell")
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)

public:
    CustomerCommandSearch(CustomerController* controller, CustomerRemoteController* remote, bool onFullstackPage,
                          QObject* parent = nullptr);

    // In the palette's form: `[{title, items: [{value, label}]}]`.
    QVariantList groups() const;
    const QString& query() const { return query_; }
    void setQuery(const QString& query);

signals:
    void changed();

private:
    QPointer<CustomerController> controller_;
    QPointer<CustomerRemoteController> remote_;
    bool onFullstackPage_;
    QString query_;
};

} // namespace varnel::customer_app
