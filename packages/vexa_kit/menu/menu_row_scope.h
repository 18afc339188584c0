#pragma once
// The role the menu rows below announce: `MenuRowScope { role: "menuItem" }` publishes it (an empty
// role: the rows announce nothing of their own, their owner does), `MenuRowScope.role` reads the
// nearest (undefined outside any scope) and `MenuRowScope::maybeOf(item)` in C++. Readers hear
// only of a role that differs.

#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct MenuRowRoleValue {
    // A CoreSemanticRole's name, or empty; none outside any scope.
    using Value = std::optional<QString>;
};

class MenuRowReader;

class MenuRowScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(varnel::vexa_kit::MenuRowReader)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY roleChanged)

public:
    explicit MenuRowScope(QQuickItem* parent = nullptr);

    QString role() const { return published_.value().value_or(QString()); }
    void setRole(const QString& role);

    static std::optional<QString> maybeOf(QQuickItem* item);
    static MenuRowReader* qmlAttachedProperties(QObject* object);

signals:
    void roleChanged();

private:
    ScopePublication<MenuRowRoleValue> published_{this, QString()};
};

class MenuRowReader : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant role READ role NOTIFY roleChanged)

public:
    explicit MenuRowReader(QObject* attachee);

    QVariant role() const;

signals:
    void roleChanged();

private:
    QPointer<ScopeLink<MenuRowRoleValue>> link_;
};

} // namespace varnel::vexa_kit
