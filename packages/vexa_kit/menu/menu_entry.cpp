/*
 * Turns entries declared in QML into plain menu records and passes changes upward. An entry keeps
 * its own fields in one record and its nested entries in a MenuEntryList. A setter that alters a
 * field, or a change in a nested entry, emits `changed`, which the list holding the entry forwards
 * to its callback, so an edit deep in the tree reaches the top. `record()` walks down the same
 * tree and builds a fresh copy.
 */
#include "vexa_kit/menu/menu_entry.h"

#include <QMetaMethod>

namespace varnel::vexa_kit {

MenuEntryList::MenuEntryList(QObject* owner, std::function<void()> changed)
    : owner_(owner), changed_(std::move(changed))
{
}

QQmlListProperty<MenuEntry> MenuEntryList::property()
{
    // The list itself travels as the property's data pointer, which the static functions cast
    // back, so it must keep its address while QML uses the property.
    return QQmlListProperty<MenuEntry>(owner_, this, &MenuEntryList::append, &MenuEntryList::count,
                                       &MenuEntryList::at, &MenuEntryList::clear);
}

QList<MenuItemRecord> MenuEntryList::records() const
{
    QList<MenuEntry*> live;
    // An entry destroyed since it was added is null here and drops out in `menuItemsOf`, though
    // `count` still includes its place.
    for (const QPointer<MenuEntry>& entry : entries_)
        live << entry.data();
    return menuItemsOf(live);
}

void MenuEntryList::append(QQmlListProperty<MenuEntry>* list, MenuEntry* entry)
{
    auto* self = static_cast<MenuEntryList*>(list->data);
    self->entries_.append(entry);
    // With `owner_` as the context the connection ends with the owner, so the raw `self` is not
    // called after that.
    if (entry)
        QObject::connect(entry, &MenuEntry::changed, self->owner_, [self] { self->changed_(); });
    self->changed_();
}

qsizetype MenuEntryList::count(QQmlListProperty<MenuEntry>* list)
{
    return static_cast<MenuEntryList*>(list->data)->entries_.size();
}

MenuEntry* MenuEntryList::at(QQmlListProperty<MenuEntry>* list, qsizetype index)
{
    return static_cast<MenuEntryList*>(list->data)->entries_.value(index);
}

void MenuEntryList::clear(QQmlListProperty<MenuEntry>* list)
{
    auto* self = static_cast<MenuEntryList*>(list->data);
    // The list is emptied before the loop; entries still alive are unhooked so that they no longer
    // report to this owner.
    for (const QPointer<MenuEntry>& entry : std::exchange(self->entries_, {}))
        if (entry)
            QObject::disconnect(entry, &MenuEntry::changed, self->owner_, nullptr);
    self->changed_();
}

MenuEntry::MenuEntry(QObject* parent)
    : QObject(parent), children_(this, [this] { emit changed(); })
{
}

template <class T>
void MenuEntry::set(T& field, const T& value)
{
    // Assigning an equal value emits nothing, so a binding that runs again with the same result
    // sends no change up the tree.
    if (field == value)
        return;
    field = value;
    emit changed();
}

void MenuEntry::setLabel(const QString& label)
{
    set(record_.label, label);
}

void MenuEntry::setKind(Kind kind)
{
    set(record_.kind, vexa_core::CoreMenuItemKind(int(kind)));
}

QVariant MenuEntry::description() const
{
    return record_.description ? QVariant(*record_.description) : QVariant();
}

void MenuEntry::setDescription(const QVariant& description)
{
    const std::optional<QString> text =
            description.isValid() && !description.isNull() ? std::optional(description.toString()) : std::nullopt;
    set(record_.description, text);
}

void MenuEntry::setTone(Tone tone)
{
    set(record_.tone, vexa_core::CoreMenuItemTone(int(tone)));
}

// Null is stored as an empty optional, not as one holding null, so the record plainly has no icon.
void MenuEntry::setIcon(QQmlComponent* icon)
{
    set(record_.icon, icon ? std::optional(icon) : std::nullopt);
}

void MenuEntry::setTrailing(QQmlComponent* trailing)
{
    set(record_.trailing, trailing ? std::optional(trailing) : std::nullopt);
}

void MenuEntry::setSelected(bool on)
{
    set(record_.selected, on);
}

void MenuEntry::setChecked(bool on)
{
    set(record_.checked, on);
}

void MenuEntry::setRadioSelected(bool on)
{
    set(record_.radioSelected, on);
}

void MenuEntry::setDisabled(bool on)
{
    set(record_.disabled, on);
}

// Handlers are looked up during the call: one connected later counts only in the next record.
MenuItemRecord MenuEntry::record() const
{
    MenuItemRecord record = record_;
    record.children = children_.records();
    QPointer<const MenuEntry> self = this;
    // A callback counts only where QML gave a handler: an entry without one is inert.
    if (isSignalConnected(QMetaMethod::fromSignal(&MenuEntry::triggered)))
        record.onSelected = [self] {
            if (self)
                emit const_cast<MenuEntry*>(self.data())->triggered();
        };
    if (isSignalConnected(QMetaMethod::fromSignal(&MenuEntry::toggled)))
        record.onChanged = [self](bool value) {
            if (self)
                emit const_cast<MenuEntry*>(self.data())->toggled(value);
        };
    return record;
}

QList<MenuItemRecord> menuItemsOf(const QList<MenuEntry*>& entries)
{
    QList<MenuItemRecord> records;
    for (const MenuEntry* entry : entries)
        if (entry)
            records << entry->record();
    return records;
}

} // namespace varnel::vexa_kit
