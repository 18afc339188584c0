#pragma once
// Finds the nearest enclosing item that matches a predicate (a scope publisher) and keeps the answer
// current when the item or any item between it and the publisher is re-parented. This is the lookup
// half of every kit scope; see README.md for the pattern.
//
// Popups of Qt Quick Controls show their item in the window's overlay, outside the tree that
// publishes the scopes; the walk continues from the popup's own parent item instead (or, for a popup
// placed on the overlay, from the item it was declared in), so a popup's content reads the same
// scopes as the view that opened it. A popup itself (which is no item) can be the subject too, so
// attached readers work in a popup's own bindings.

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

    // Looks from above `subject` (an item or a popup) upwards; a publisher does not read its own
    // value. Any other subject finds nothing.
    AncestorWatch(QObject* subject, Match match, QObject* parent = nullptr);

    QQuickItem* found() const { return found_; }

    // The nearest match above `subject`, without watching.
    static QQuickItem* nearest(QObject* subject, const Match& match);
    template <class Scope>
    static Scope* nearestOf(QObject* subject)
    {
        return qobject_cast<Scope*>(nearest(subject, [](QQuickItem* at) { return qobject_cast<Scope*>(at) != nullptr; }));
    }
    // The first item above `subject`: an item's parent item (a popup's item continues where its popup
    // belongs), a popup's parent item; null for anything else.
    static QQuickItem* above(QObject* subject);

signals:
    // Emitted only when the nearest match is another item than before.
    void foundChanged();

private slots:
    void rescan();

private:
    QPointer<QObject> subject_;
    Match match_;
    QPointer<QQuickItem> found_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace varnel::vexa_kit
