/*
 * Lets QML ask the status rules without a session. A status text is reduced to its group first, so
 * tone and dot agree with those of a session's item.
 */
#include "renewal_app/sessions/renewal_session_rules.h"

#include "renewal_app/sessions/renewal_session_status.h"

namespace varnel::renewal_app {

QStringList RenewalSessionRules::legend()
{
    return baseStatusGroups();
}

int RenewalSessionRules::badgeTone(const QString& status)
{
    return int(groupBadgeTone(statusGroup(status)));
}

QString RenewalSessionRules::dotIcon(const QString& status)
{
    return groupDotIcon(statusGroup(status));
}

QString RenewalSessionRules::columnTitle(int column)
{
    // Qualified to reach the free function; the bare name would find this method and recurse.
    return renewal_app::columnTitle(column);
}

QColor RenewalSessionRules::columnColor(int column)
{
    return columnHeaderColor(column);
}

QString RenewalSessionRules::boardAsset(const QString& name)
{
    return renewal_app::boardAsset(name);
}

} // namespace varnel::renewal_app
