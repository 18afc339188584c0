#pragma once
// One tab as QML declares it (`TabEntry { label: "터미널" }`); the strip turns its list of entries
// into the design core's tab records with tabItemsOf.

#include "vexa_core/component/contracts/tabs/core_tab_item.h"

#include <QList>
#include <QObject>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TabEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)

public:
    using QObject::QObject;

    QString label() const { return label_; }
    void setLabel(const QString& label);

signals:
    void labelChanged();

private:
    QString label_;
};

using TabItem = vexa_core::CoreTabItem<QQmlComponent*>;

// The records of a strip's entries, in order.
QList<TabItem> tabItemsOf(const QList<TabEntry*>& entries);

} // namespace varnel::vexa_kit
