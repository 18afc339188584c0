#pragma once
// Finds the nearest enclosing item that matches a predicate (a scope publisher) and keeps the answer
// current when the item or any item between it and the publisher is re-parented. This is the lookup
// half of every kit scope; see README.md for the pattern.
//
// Popups of Qt Quick Controls show their item in the window's overlay, outside the tree that
// publishes the scopes; the walk continues from the popup's own parent item instead (or, for a popup
// placed on the overlay, from the item it was declared in), so a popup's content reads the same
// scopes as the view that opened it.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>

namespace varnel::vexa_kit {

class AncestorWatch : public QObject {
    Q_OBJECT

public:
    using Match = std::function<bool(QQuickItem*)>;

    // Looks from the parent of `item` upwards (a publisher does not read its own value).
    AncestorWatch(QQuickItem* item, Match match, QObject* parent = nullptr);

    QQuickItem* found() const { return found_; }

    // The nearest match above `item`, without watching.
    static QQuickItem* nearest(QQuickItem* item, const Match& match);
    template <class Scope>
    static Scope* nearestOf(QQuickItem* item)
    {
        return qobject_cast<Scope*>(nearest(item, [](QQuickItem* at) { return qobject_cast<Scope*>(at) != nullptr; }));
    }
    // The next item up from `at`: its parent item, or for a popup's item the popup's parent item.
    static QQuickItem* above(QQuickItem* at);

signals:
    // Emitted only when the nearest match is another item than before.
    void foundChanged();

private slots:
    void rescan();

private:

    QPointer<QQuickItem> item_;
    Match match_;
    QPointer<QQuickItem> found_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace varnel::vexa_kit
