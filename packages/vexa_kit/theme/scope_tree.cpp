#include "vexa_kit/theme/scope_tree.h"

namespace varnel::vexa_kit::ScopeTree {

namespace {

bool isPopup(const QObject* object)
{
    return object && object->inherits("QQuickPopup");
}

// The popup (a QQuickPopup, which is no item) whose item `at` is; null for any other item.
QObject* popupOf(const QQuickItem* at)
{
    if (!at->inherits("QQuickPopupItem"))
        return nullptr;
    for (QObject* owner = at->parent(); owner; owner = owner->parent())
        if (isPopup(owner))
            return owner;
    return nullptr;
}

// Where a popup belongs in the item tree.
QQuickItem* anchorOf(QObject* popup)
{
    auto* parent = popup->property("parent").value<QQuickItem*>();
    // A popup placed on the overlay itself (to centre it in the window) still belongs to the item it
    // was declared in.
    if (!parent || parent->inherits("QQuickOverlay"))
        if (auto* declaredIn = qobject_cast<QQuickItem*>(popup->parent()))
            return declaredIn;
    return parent;
}

} // namespace

QObject* popupFollowedBy(QObject* subject)
{
    if (isPopup(subject))
        return subject;
    auto* item = qobject_cast<QQuickItem*>(subject);
    return item ? popupOf(item) : nullptr;
}

bool isPlaced(const QObject* object)
{
    return qobject_cast<const QQuickItem*>(object) || isPopup(object);
}

QQuickItem* above(QObject* subject)
{
    if (QObject* popup = popupFollowedBy(subject))
        if (QQuickItem* anchor = anchorOf(popup))
            return anchor;
    auto* item = qobject_cast<QQuickItem*>(subject);
    return item ? item->parentItem() : nullptr;
}

QQuickItem* owningItem(QObject* object)
{
    while (object && !qobject_cast<QQuickItem*>(object))
        object = object->parent();
    return qobject_cast<QQuickItem*>(object);
}

QQuickItem* nearest(QObject* subject, const std::function<bool(QQuickItem*)>& match)
{
    for (QQuickItem* at = subject ? above(subject) : nullptr; at; at = above(at))
        if (match(at))
            return at;
    return nullptr;
}

} // namespace varnel::vexa_kit::ScopeTree
