/*
 * Reports a tab's label only when it really changes, and copies entries into core records, leaving
 * null entries out.
 */
#include "vexa_kit/tabs/tab_entry.h"

namespace varnel::vexa_kit {

void TabEntry::setLabel(const QString& label)
{
    if (label == label_)
        return;
    label_ = label;
    emit labelChanged();
}

QList<TabItem> tabItemsOf(const QList<TabEntry*>& entries)
{
    QList<TabItem> items;
    for (const TabEntry* entry : entries) {
        if (entry)
            items << TabItem{.label = entry->label()};
    }
    return items;
}

} // namespace varnel::vexa_kit
