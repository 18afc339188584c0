/*
 * Turns raw entry records into labelled groups for the view. The setters store their input and
 * share one change signal; nothing derived is cached, so each read of the groups converts, sorts,
 * filters and groups anew. The current time is an input as well, so day labels move on only when
 * it is set again.
 */
#include "customer_app/conversations/customer_conversation_list_model.h"

#include <algorithm>

namespace varnel::customer_app {

QString conversationDayLabel(const QDateTime& at, const QDateTime& now)
{
    // Calendar dates, not elapsed time: a day with a daylight-saving change is still one day.
    const qint64 days = at.toLocalTime().date().daysTo(now.toLocalTime().date());
    if (days == 0)
        return QStringLiteral("오늘");
    // With now on 10 March, 4 March is 6 days back and falls here, while 3 March is 7 back and
    // reads "3월 3일". A date after today gives a negative count and also gets its month and day.
    if (days >= 1 && days <= 6)
        return QStringLiteral("지난 7일");
    const QDate date = at.toLocalTime().date();
    return QStringLiteral("%1월 %2일").arg(date.month()).arg(date.day());
}

QList<CustomerConversationGroup> groupConversations(const QList<CustomerConversationEntry>& entries, const QSet<QString>& pinnedIds,
                                                    const QString& query, const QDateTime& now)
{
    QList<CustomerConversationEntry> sorted = entries;
    // Stable, so entries with the same pin state and time keep the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const CustomerConversationEntry& a, const CustomerConversationEntry& b) {
        const bool pinnedA = pinnedIds.contains(a.id);
        const bool pinnedB = pinnedIds.contains(b.id);
        if (pinnedA != pinnedB)
            return pinnedA;
        return a.updatedAt > b.updatedAt;
    });
    const QString needle = query.trimmed().toLower();
    QList<CustomerConversationGroup> groups;
    for (const CustomerConversationEntry& entry : sorted) {
        // A blank query trims to an empty needle, which every title contains, so nothing is
        // filtered out.
        if (!entry.title.toLower().contains(needle))
            continue;
        const QString label = pinnedIds.contains(entry.id) ? QStringLiteral("고정됨") : conversationDayLabel(entry.updatedAt, now);
        // Pinned entries sort first, so their group leads whatever their dates: a pinned entry
        // from last month stands above "오늘".
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const CustomerConversationGroup& g) { return g.label == label; });
        if (group != groups.end())
            group->entries << entry;
        else
            groups << CustomerConversationGroup{label, {entry}};
    }
    return groups;
}

void CustomerConversationListModel::setEntries(const QVariantList& entries)
{
    // Unlike the other setters this one does not compare, so every assignment signals a change.
    entries_ = entries;
    emit changed();
}

void CustomerConversationListModel::setPinnedIds(const QStringList& ids)
{
    if (pinnedIds_ == ids)
        return;
    pinnedIds_ = ids;
    emit changed();
}

void CustomerConversationListModel::setNow(const QDateTime& now)
{
    if (now_ == now)
        return;
    now_ = now;
    emit changed();
}

void CustomerConversationListModel::setSearchOpen(bool open)
{
    if (searchOpen_ == open)
        return;
    searchOpen_ = open;
    // Emptied before the signal, so one notice covers both and readers see the full list again.
    if (!open)
        query_.clear();
    emit changed();
}

void CustomerConversationListModel::setQuery(const QString& query)
{
    if (query_ == query)
        return;
    query_ = query;
    emit changed();
}

QList<CustomerConversationGroup> CustomerConversationListModel::groups() const
{
    QList<CustomerConversationEntry> records;
    for (const QVariant& value : entries_) {
        // A missing key yields an empty string or an invalid date rather than an error.
        const QVariantMap map = value.toMap();
        records << CustomerConversationEntry{map.value(QStringLiteral("id")).toString(), map.value(QStringLiteral("title")).toString(),
                                             map.value(QStringLiteral("updatedAt")).toDateTime()};
    }
    const QStringList& pinned = pinnedIds_;
    return groupConversations(records, QSet<QString>(pinned.cbegin(), pinned.cend()), query_, now_);
}

QVariantList CustomerConversationListModel::groupValues() const
{
    QVariantList values;
    for (const CustomerConversationGroup& group : groups()) {
        QVariantList rows;
        for (const CustomerConversationEntry& entry : group.entries)
            rows << QVariantMap{{QStringLiteral("id"), entry.id},
                                {QStringLiteral("title"), entry.title},
                                {QStringLiteral("pinned"), pinnedIds_.contains(entry.id)}};
        values << QVariantMap{{QStringLiteral("label"), group.label}, {QStringLiteral("entries"), rows}};
    }
    return values;
}

// An empty list with the search closed does not count as a failed match; with it open, having no
// entries at all does.
bool CustomerConversationListModel::noMatch() const { return searchOpen_ && groups().isEmpty(); }

} // namespace varnel::customer_app
