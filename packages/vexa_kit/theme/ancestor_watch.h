#pragma once
// Finds the nearest enclosing item that matches a predicate (a scope publisher) and keeps the answer
// current when the item or any item between it and the publisher is re-parented. This is the lookup
// half of every kit scope; see README.md for the pattern.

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

signals:
    // Emitted only when the nearest match is another item than before.
    void foundChanged();

private:
    void rescan();

    QPointer<QQuickItem> item_;
    Match match_;
    QPointer<QQuickItem> found_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace varnel::vexa_kit
