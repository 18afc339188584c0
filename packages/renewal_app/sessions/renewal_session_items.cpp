/*
 * Keeps one view object per session, in list order, and maps a filtered part of the list back to
 * those objects.
 */
#include "renewal_app/sessions/renewal_session_items.h"

namespace varnel::renewal_app {

void RenewalSessionItems::reset(const QList<RenewalSession>& sessions)
{
    sessions_ = sessions;
    qDeleteAll(items_);
    items_.clear();
    for (const RenewalSession& session : sessions_)
        items_.append(new RenewalSessionItem(session, owner_));
}

QList<QObject*> RenewalSessionItems::itemsOf(const QList<RenewalSession>& part) const
{
    QList<QObject*> found;
    qsizetype next = 0;
    for (const RenewalSession& session : part) {
        // The scan only moves forward: a session missing from the list uses up the rest, and later
        // ones find nothing.
        while (next < items_.size() && !(items_[next]->session() == session))
            ++next;
        if (next < items_.size())
            found.append(items_[next++]);
    }
    return found;
}

} // namespace varnel::renewal_app
