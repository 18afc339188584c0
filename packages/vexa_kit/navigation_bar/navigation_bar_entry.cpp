/*
 * Holds what QML declares and copies it into plain records, with one shared signal for a change to
 * any property.
 */
#include "vexa_kit/navigation_bar/navigation_bar_entry.h"

namespace varnel::vexa_kit {

void NavigationBarEntry::setLabel(const QString& label)
{
    if (label == label_)
        return;
    label_ = label;
    emit changed();
}

void NavigationBarEntry::setKind(Kind kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    emit changed();
}

void NavigationBarEntry::setIcon(QQmlComponent* icon)
{
    if (icon == icon_)
        return;
    icon_ = icon;
    emit changed();
}

QList<NavigationBarItem> navigationBarItemsOf(const QList<NavigationBarEntry*>& entries)
{
    QList<NavigationBarItem> items;
    items.reserve(entries.size());
    for (const NavigationBarEntry* entry : entries) {
        // Null entries are dropped, so a record's position can be lower than its entry's.
        if (!entry)
            continue;
        NavigationBarItem item;
        if (!entry->label().isEmpty())
            item.label = entry->label();
        // Converted by number, so both enums must keep the same order.
        item.kind = vexa_core::CoreNavigationItemKind(int(entry->kind()));
        if (entry->icon())
            item.icon = entry->icon();
        items.append(item);
    }
    return items;
}

} // namespace varnel::vexa_kit
