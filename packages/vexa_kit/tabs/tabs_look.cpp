/*
 * Feeds the strip's inputs into resolveTabs and keeps the QML entry list in step with its labels.
 * Each list change ends in setEntries, which rewires the label signals and emits entriesChanged,
 * so QML reads `labels` again after an append, a clear or a relabel.
 */
#include "vexa_kit/tabs/tabs_look.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

void TabsStyle::setVariant(Variant variant)
{
    if (variant == variant_)
        return;
    update(variant_, variant);
    emit inputsChanged();
}

void TabsStyle::setSize(Size size)
{
    if (size == size_)
        return;
    update(size_, size);
    emit inputsChanged();
}

QQmlListProperty<TabEntry> TabsStyle::entries()
{
    // No data pointer is passed, since the callbacks reach the style through list->object.
    return {this, nullptr, &TabsStyle::appendEntry, &TabsStyle::entryCount, &TabsStyle::entryAt, &TabsStyle::clearEntries};
}

void TabsStyle::setEntries(const QList<TabEntry*>& entries)
{
    // Old links go first; an entry present in both lists would otherwise emit entriesChanged twice
    // per relabel.
    for (const QMetaObject::Connection& link : std::as_const(entryLinks_))
        disconnect(link);
    entryLinks_.clear();
    entries_ = entries;
    // A relabelled entry changes the strip as a new list would.
    for (TabEntry* entry : std::as_const(entries_)) {
        if (entry)
            entryLinks_ << connect(entry, &TabEntry::labelChanged, this, &TabsStyle::entriesChanged);
    }
    emit entriesChanged();
}

void TabsStyle::appendEntry(QQmlListProperty<TabEntry>* list, TabEntry* entry)
{
    auto* style = static_cast<TabsStyle*>(list->object);
    // Works on a copy so that setEntries can relink the whole list; three appended entries emit
    // entriesChanged three times.
    QList<TabEntry*> next = style->entries_;
    next << entry;
    style->setEntries(next);
}

qsizetype TabsStyle::entryCount(QQmlListProperty<TabEntry>* list)
{
    return static_cast<TabsStyle*>(list->object)->entries_.size();
}

TabEntry* TabsStyle::entryAt(QQmlListProperty<TabEntry>* list, qsizetype index)
{
    return static_cast<TabsStyle*>(list->object)->entries_.value(index);
}

void TabsStyle::clearEntries(QQmlListProperty<TabEntry>* list)
{
    static_cast<TabsStyle*>(list->object)->setEntries({});
}

QStringList TabsStyle::labels() const
{
    QStringList labels;
    for (const TabItem& item : tabItemsOf(entries_))
        labels << item.label;
    return labels;
}

void TabsStyle::componentComplete()
{
    // The scopes are looked up once, from the parent at completion, and linked before the base
    // class completes.
    textScale_ = ScopeLink<TextScaleValue>::at(parent());
    if (textScale_)
        connect(textScale_, &ScopeLinkBase::changed, this, &TabsStyle::reresolve);
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(parent());
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &TabsStyle::reresolve);
    ResolvedStyle::componentComplete();
}

ResolvedTabs TabsStyle::resolve(const ThemeData& theme) const
{
    // Null when the parent is not a QQuickItem; both lookups below then receive null.
    auto* item = qobject_cast<QQuickItem*>(parent());
    // The casts go by number, so reordering Variant or Size on one side alone would pick the wrong
    // row.
    return resolveTabs(theme, TextScale::of(item), MotionRules::resolveReducedMotion(item), style_,
                       vexa_core::CoreTabVariant(int(variant_)), vexa_core::CoreTabsSize(int(size_)));
}

} // namespace varnel::vexa_kit
