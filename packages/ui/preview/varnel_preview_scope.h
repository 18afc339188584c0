#pragma once
// The preview's scopes hand values down the item tree: a view finds the nearest one of a kind among
// its ancestors, as a widget finds an inherited scope.

#include <QQuickItem>

namespace varnel::ui {

template <class Scope>
Scope* nearestPreviewScope(const QQuickItem* item)
{
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (auto* scope = qobject_cast<Scope*>(up))
            return scope;
    }
    return nullptr;
}

} // namespace varnel::ui
