/*
 * Computes a session's view values from its stored copy on each read: badge tone and dot come from
 * the reduced status group, the row tone from the exact text, so "중단됨" gives a neutral badge but a
 * destructive row.
 */
#include "renewal_app/sessions/renewal_session_item.h"

#include "renewal_app/sessions/renewal_session_status.h"

namespace varnel::renewal_app {

RenewalSessionItem::RenewalSessionItem(RenewalSession session, QObject* parent)
    : QObject(parent), session_(std::move(session))
{
}

QString RenewalSessionItem::cardId() const
{
    return sessionCardId(session_);
}

QString RenewalSessionItem::statusGroup() const
{
    return renewal_app::statusGroup(session_.status);
}

int RenewalSessionItem::badgeTone() const
{
    return int(groupBadgeTone(statusGroup()));
}

QString RenewalSessionItem::dotIcon() const
{
    return groupDotIcon(statusGroup());
}

int RenewalSessionItem::rowTone() const
{
    return int(taskRowTone(session_.status));
}

void RenewalSessionItem::open() const
{
    if (session_.onOpen)
        session_.onOpen();
}

} // namespace varnel::renewal_app
