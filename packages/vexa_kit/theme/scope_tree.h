#pragma once
// Where an item sits for the kit's scopes: the item above it, and one-shot walks to the nearest
// publisher. Popups of Qt Quick Controls show their item in the window's overlay, outside the tree
// that publishes the scopes; the walk continues from the popup's own parent item instead (or, for a
// popup placed on the overlay, from the item it was declared in), so a popup's content reads the
// same scopes as the view that opened it. A popup itself (which is no item) can be the subject too.
// An item shown away from the view that asked for it (a toast in its layer) is handed over to that
// view the same way: its walk continues there for as long as that view lives.

#include <QObject>
#include <QQuickItem>
#include <functional>

namespace varnel::vexa_kit::ScopeTree {

// The first item above `subject`: an item's parent item (a popup's item continues where its popup
// belongs), a popup's parent item; null for anything else.
QQuickItem* above(QObject* subject);

// The popup whose place `subject` follows: the subject itself when it is a popup, the popup of a
// popup's item; null otherwise.
QObject* popupFollowedBy(QObject* subject);

// From now on the walk above `item` continues at `to` (null: at its parent item again). When `to`
// is destroyed the walk falls back to the parent item. Readers at `item` re-link at once.
void handOver(QQuickItem* item, QQuickItem* to);

// The item `item` is handed over to; null when it is not or that item is gone.
QQuickItem* handedOverTo(const QQuickItem* item);

// True for the objects that have a place of their own in the tree: items and popups.
bool isPlaced(const QObject* object);

// The item an object that has no place of its own (an animation, a behaviour) is declared in.
QQuickItem* owningItem(QObject* object);

// The nearest item above `subject` that matches, without watching.
QQuickItem* nearest(QObject* subject, const std::function<bool(QQuickItem*)>& match);

template <class Scope>
Scope* nearestOf(QObject* subject)
{
    return qobject_cast<Scope*>(nearest(subject, [](QQuickItem* at) { return qobject_cast<Scope*>(at) != nullptr; }));
}

} // namespace varnel::vexa_kit::ScopeTree
