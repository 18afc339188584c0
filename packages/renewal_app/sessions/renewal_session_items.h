#pragma once
// The view objects of one session list, made again whenever the list is replaced, and the way back
// from a filtered part of the list (always a subsequence) to the same objects.

#include "renewal_app/sessions/renewal_session_item.h"

#include <QList>
#include <QObject>

namespace varnel::renewal_app {

class RenewalSessionItems {
public:
    explicit RenewalSessionItems(QObject* owner) : owner_(owner) {}
    ~RenewalSessionItems() { qDeleteAll(items_); }
    RenewalSessionItems(const RenewalSessionItems&) = delete;
    RenewalSessionItems& operator=(const RenewalSessionItems&) = delete;

    void reset(const QList<RenewalSession>& sessions);
    const QList<RenewalSession>& sessions() const { return sessions_; }
    // The objects of `part`, a subsequence of the list in its order.
    QList<QObject*> itemsOf(const QList<RenewalSession>& part) const;

private:
    QObject* owner_;
    QList<RenewalSession> sessions_;
    QList<RenewalSessionItem*> items_;
};

} // namespace varnel::renewal_app
