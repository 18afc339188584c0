#include "vexa_kit/theme/scope_tree.h"

#include <QHash>
#include <QMetaType>
#include <QPointer>

namespace varnel::vexa_kit::ScopeTree {

namespace {

// The class of a QML type of Qt Quick Controls by the name of its pointer type; null until its module
// registered its types (the class names are compared until then). A list makes thousands of links,
// each asking about its item's class, and walking class pointers is far cheaper than comparing names.
const QMetaObject* registeredClass(const char* pointerType, const QMetaObject*& known)
{
    if (!known)
        known = QMetaType::fromName(pointerType).metaObject();
    return known;
}

bool isPopup(const QObject* object)
{
    static const QMetaObject* popup = nullptr;
    if (!object)
        return false;
    if (registeredClass("QQuickPopup*", popup))
        return object->metaObject()->inherits(popup);
    return object->inherits("QQuickPopup");
}

// The popup (a QQuickPopup, which is no item) whose item `at` is; null for any other item.
QObject* popupOf(const QQuickItem* at)
{
    // A popup's item is a page of a class of its own that is not registered; most items are no page.
    static const QMetaObject* page = nullptr;
    if (registeredClass("QQuickPage*", page) && !at->metaObject()->inherits(page))
        return nullptr;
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

// Items handed over, with the item their walk continues at and the watch on that item's end.
struct HandOverTarget {
    QPointer<QQuickItem> to;
    QMetaObject::Connection toGone;
    QMetaObject::Connection itemGone;
};

QHash<const QQuickItem*, HandOverTarget>& handOvers()
{
    static QHash<const QQuickItem*, HandOverTarget> map;
    return map;
}

// Readers of a place follow its `parentChanged`; a hand-over moves the place as a re-parent does.
void replaced(QQuickItem* item)
{
    emit item->parentChanged(item->parentItem());
}

void dropHandOver(const QQuickItem* item)
{
    const auto found = handOvers().constFind(item);
    if (found == handOvers().cend())
        return;
    QObject::disconnect(found->toGone);
    QObject::disconnect(found->itemGone);
    handOvers().erase(found);
}

} // namespace

void handOver(QQuickItem* item, QQuickItem* to)
{
    if (!item || to == handedOverTo(item))
        return;
    dropHandOver(item);
    if (to) {
        HandOverTarget target{to, {}, {}};
        target.toGone = QObject::connect(to, &QObject::destroyed, item, [item] {
            dropHandOver(item);
            replaced(item);
        });
        target.itemGone = QObject::connect(item, &QObject::destroyed, [item] { dropHandOver(item); });
        handOvers().insert(item, target);
    }
    replaced(item);
}

QQuickItem* handedOverTo(const QQuickItem* item)
{
    const auto found = handOvers().constFind(item);
    return found == handOvers().cend() ? nullptr : found->to.data();
}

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
    if (!item)
        return nullptr;
    if (QQuickItem* to = handedOverTo(item))
        return to;
    return item->parentItem();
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
