#pragma once
// One entry of a navigation bar as QML declares it (`NavigationBarEntry { label: "홈"; icon: … }`):
// a destination, a section heading, a divider or a gap. The bar turns its list into the design
// core's records with navigationBarItemsOf; `icon` is a Component the item creates in place.

#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_item.h"

#include <QList>
#include <QObject>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class NavigationBarEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QQmlComponent* icon READ icon WRITE setIcon NOTIFY changed)

public:
    // In the design core's order.
    enum Kind { Item, Section, Divider, Gap };
    Q_ENUM(Kind)

    using QObject::QObject;

    QString label() const { return label_; }
    void setLabel(const QString& label);
    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    QQmlComponent* icon() const { return icon_; }
    void setIcon(QQmlComponent* icon);

signals:
    void changed();

private:
    QString label_;
    Kind kind_ = Item;
    QQmlComponent* icon_ = nullptr;
};

using NavigationBarItem = vexa_core::CoreNavigationBarItem<QQmlComponent*>;

// The records of a bar's entries, in order; an empty label is none.
QList<NavigationBarItem> navigationBarItemsOf(const QList<NavigationBarEntry*>& entries);

} // namespace varnel::vexa_kit
