/*
 * Filters conversations by title, sorts them into age groups and holds the search state that feeds
 * the filter. VarnelSidebarState stores no plan: it emits changed, and its listener calls plan
 * again with the current inputs.
 */
#include "shell_app/sidebar/varnel_sidebar.h"

namespace varnel::shell_app {

namespace {

const QString kToday = QStringLiteral("오늘");
const QString kWeek = QStringLiteral("지난 7일");
const QString kEarlier = QStringLiteral("이전 대화");
const QString kUndated = QStringLiteral("대화");

// An exact match: another status still shows its text, but the row is not busy.
bool busyStatus(const QString& status)
{
    return status == QStringLiteral("진행 중") || status == QStringLiteral("실행 중");
}

} // namespace

QString varnelSidebarRowKey(const QString& conversationKey)
{
    return QStringLiteral("varnel.sidebar.session.") + conversationKey;
}

QList<VarnelSidebarGroup> groupVarnelConversations(const VarnelSidebarInputs& inputs, const QString& query,
    const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    // Midnights are taken on the calendar, so a day that is 23 or 25 hours long still starts at 00:00.
    const QDateTime startOfToday = today.startOfDay(Qt::LocalTime);
    // On 15 May the week group runs from 8 May 00:00 up to, but not including, 15 May 00:00.
    const QDateTime startOfWeek = today.addDays(-7).startOfDay(Qt::LocalTime);
    // A query of blanks only becomes empty and filters nothing.
    const QString needle = query.trimmed().toLower();

    // The order here is the display order, and the loop picks a group by its index.
    QList<VarnelSidebarGroup> groups{{kToday, {}}, {kWeek, {}}, {kEarlier, {}}, {kUndated, {}}};
    for (const VarnelSidebarConversation& c : inputs.conversations) {
        if (!needle.isEmpty() && !c.title.toLower().contains(needle))
            continue;
        VarnelSidebarRow row;
        row.key = c.key;
        row.title = c.title;
        row.selected = inputs.selectedKey && *inputs.selectedKey == c.key;
        if (c.status) {
            row.busy = busyStatus(*c.status);
            row.statusText = *c.status;
        }
        // Index 3, the undated group, stays for a conversation whose time is absent or invalid.
        int group = 3;
        const auto time = inputs.times.constFind(c.key);
        if (time != inputs.times.cend() && time->isValid()) {
            const QDateTime local = time->toLocalTime();
            // Only lower bounds are tested, so a time in the future also lands in today's group.
            group = local >= startOfToday ? 0 : local >= startOfWeek ? 1 : 2;
        }
        groups[group].rows.append(row);
    }
    // Must wait until the loop ends, because removing a group earlier would shift the indexes.
    groups.removeIf([](const VarnelSidebarGroup& g) { return g.rows.isEmpty(); });
    return groups;
}

VarnelSidebarState::VarnelSidebarState(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

void VarnelSidebarState::toggleSearch()
{
    searchOpen_ = !searchOpen_;
    if (!searchOpen_)
        query_.clear();
    // Sent before the focus request, so listeners can show the field before it is asked to take
    // focus.
    emit changed();
    if (searchOpen_)
        emit focusSearchRequested();
}

void VarnelSidebarState::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    emit changed();
}

VarnelSidebarPlan VarnelSidebarState::plan(const VarnelSidebarInputs& inputs) const
{
    VarnelSidebarPlan plan;
    plan.searchOpen = searchOpen_;
    // Tested before filtering, so having no conversations at all reads differently from a search
    // without matches.
    if (inputs.conversations.isEmpty()) {
        plan.emptyText = QStringLiteral("아직 대화가 없습니다");
        return plan;
    }
    // The clock's microseconds are divided by 1000 to give milliseconds.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(epochMicros(clock_.now()) / 1000);
    plan.groups = groupVarnelConversations(inputs, query_, now);
    if (plan.groups.isEmpty())
        plan.emptyText = QStringLiteral("검색 결과가 없습니다");
    return plan;
}

} // namespace varnel::shell_app
