#include "vexa_kit/theme/ancestor_watch.h"

namespace varnel::vexa_kit {

namespace {

// The popup (a QQuickPopup, which is no item) whose item `at` is; null for any other item.
QObject* popupOf(QQuickItem* at)
{
    if (!at->inherits("QQuickPopupItem"))
        return nullptr;
    for (QObject* owner = at->parent(); owner; owner = owner->parent())
        if (owner->inherits("QQuickPopup"))
            return owner;
    return nullptr;
}

} // namespace

AncestorWatch::AncestorWatch(QQuickItem* item, Match match, QObject* parent)
    : QObject(parent), item_(item), match_(std::move(match))
{
    rescan();
}

QQuickItem* AncestorWatch::nearest(QQuickItem* item, const Match& match)
{
    for (QQuickItem* at = item ? above(item) : nullptr; at; at = above(at))
        if (match(at))
            return at;
    return nullptr;
}

QQuickItem* AncestorWatch::above(QQuickItem* at)
{
    QObject* popup = popupOf(at);
    if (!popup)
        return at->parentItem();
    auto* parent = popup->property("parent").value<QQuickItem*>();
    // A popup placed on the overlay itself (to centre it in the window) still belongs to the item it
    // was declared in.
    if (!parent || parent->inherits("QQuickOverlay"))
        if (auto* declaredIn = qobject_cast<QQuickItem*>(popup->parent()))
            return declaredIn;
    return parent ? parent : at->parentItem();
}

void AncestorWatch::rescan()
{
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    QQuickItem* match = nullptr;
    // Every link of the chain up to the publisher can move, so each one is watched.
    for (QQuickItem* at = item_; at; at = above(at)) {
        connections_ << connect(at, &QQuickItem::parentChanged, this, &AncestorWatch::rescan, Qt::UniqueConnection);
        if (QObject* popup = popupOf(at))
            connections_ << connect(popup, SIGNAL(parentChanged()), this, SLOT(rescan()), Qt::UniqueConnection);
        if (at != item_ && match_(at)) {
            match = at;
            break;
        }
    }
    if (match != found_) {
        found_ = match;
        emit foundChanged();
    }
}

} // namespace varnel::vexa_kit
