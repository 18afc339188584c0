#include "vexa_kit/window/route_page_semantics.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

namespace varnel::vexa_kit {

void RoutePageSemantics::scopeRoute(QQuickItem* page) const
{
    // The attached Accessible type is named through the declaring file's imports, which have QtQuick.
    QQmlProperty role(page, QStringLiteral("Accessible.role"), qmlContext(this));
    if (!role.isValid())
        return;
    if (role.read().toInt() == QAccessible::NoRole)
        role.write(int(QAccessible::Pane));
}

} // namespace varnel::vexa_kit
