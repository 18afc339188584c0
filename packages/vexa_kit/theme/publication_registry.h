#pragma once
// Which item owns which publication (a value a publisher item hands down through a helper object),
// so a walk up the tree asks each item in constant time however many children it has.

#include <QHash>
#include <QQuickItem>

namespace varnel::vexa_kit {

template <class Publication>
struct PublicationRegistry {
    static void add(const QQuickItem* owner, Publication* publication) { owners().insert(owner, publication); }
    static void remove(const QQuickItem* owner) { owners().remove(owner); }
    static Publication* of(const QQuickItem* owner) { return owner ? owners().value(owner) : nullptr; }

private:
    static QHash<const QQuickItem*, Publication*>& owners()
    {
        static QHash<const QQuickItem*, Publication*> map;
        return map;
    }
};

} // namespace varnel::vexa_kit
