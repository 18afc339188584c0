/*
 * Publishes a role for the rows below an item and lets QML and C++ read the nearest one.
 */
#include "vexa_kit/menu/menu_row_scope.h"

namespace varnel::vexa_kit {

MenuRowScope::MenuRowScope(QQuickItem* parent) : QQuickItem(parent) {}

void MenuRowScope::setRole(const QString& role)
{
    // Setting the role it already has emits nothing.
    if (published_.set(role))
        emit roleChanged();
}

std::optional<QString> MenuRowScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<MenuRowRoleValue>::nearest(item);
    // Keeps two cases apart: no value outside a scope, an empty string inside one with an empty
    // role.
    return publication ? publication->value() : std::nullopt;
}

MenuRowReader* MenuRowScope::qmlAttachedProperties(QObject* object)
{
    return new MenuRowReader(object);
}

MenuRowReader::MenuRowReader(QObject* attachee) : QObject(attachee), link_(ScopeLink<MenuRowRoleValue>::at(attachee))
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &MenuRowReader::roleChanged);
}

QVariant MenuRowReader::role() const
{
    if (!link_ || !link_->value())
        return {};
    return *link_->value();
}

} // namespace varnel::vexa_kit
