/*
 * Turns a list of records into row objects and runs what a press on them does. Whatever changes
 * the items or the close callback ends in `rebuild`, which replaces all rows rather than editing
 * them, so a row's properties can be constant. Rows with children build a nested state, which
 * builds its own rows in the same way, to any depth.
 */
#include "vexa_kit/menu/menu_state.h"

#include "vexa_kit/menu/menu_style.h"

namespace varnel::vexa_kit {

using vexa_core::CoreMenuItemKind;

MenuRowData::MenuRowData(const MenuItemRecord& record, std::function<void()> onClose, QObject* parent)
    : QObject(parent), record_(record), onClose_(std::move(onClose))
{
    // The nested state is a child of this row and goes with it. It is given no close callback, so
    // its action rows run their own callback and leave the menu open.
    if (hasSubmenu()) {
        submenu_ = new MenuState(this);
        submenu_->setNested(true);
        submenu_->setStyle(nestedMenuStyle());
        submenu_->setItems(record_.children);
    }
}

QVariant MenuRowData::description() const
{
    return record_.description ? QVariant(*record_.description) : QVariant();
}

bool MenuRowData::hasSubmenu() const
{
    return record_.kind == CoreMenuItemKind::action && !record_.children.isEmpty();
}

bool MenuRowData::selected() const
{
    // For check and radio rows the record's own `selected` is ignored; the mark decides.
    return record_.kind == CoreMenuItemKind::action ? record_.selected : marked();
}

bool MenuRowData::marked() const
{
    if (record_.kind == CoreMenuItemKind::checkbox)
        return record_.checked;
    if (record_.kind == CoreMenuItemKind::radio)
        return record_.radioSelected;
    return false;
}

bool MenuRowData::hasCallback() const
{
    if (record_.kind == CoreMenuItemKind::action)
        return bool(record_.onSelected);
    if (record_.kind == CoreMenuItemKind::checkbox || record_.kind == CoreMenuItemKind::radio)
        return bool(record_.onChanged);
    return false;
}

void MenuRowData::press()
{
    // A row without its callback takes no press at all: an action row then does not even close.
    if (record_.disabled || !hasCallback())
        return;
    // The callbacks may replace the menu's rows, and this row with them: run copies.
    const MenuItemRecord record = record_;
    const std::function<void()> onClose = onClose_;
    switch (record.kind) {
    case CoreMenuItemKind::action:
        // `hasSubmenu()` reads this row, so it is asked before a callback runs; after that only
        // the copies are used.
        if (!hasSubmenu() && onClose)
            onClose();
        if (record.onSelected)
            record.onSelected();
        break;
    case CoreMenuItemKind::checkbox:
        // A checked row reports false and an unchecked one true. The row itself does not change:
        // the new mark shows once the owner sets new items.
        if (record.onChanged)
            record.onChanged(!record.checked);
        break;
    case CoreMenuItemKind::radio:
        // Reports true even when the row is already selected.
        if (record.onChanged)
            record.onChanged(true);
        break;
    default:
        break;
    }
}

// Entries declared in QML go through the same `setItems` as records from C++, so a later change to
// them replaces the items set before.
MenuState::MenuState(QObject* parent)
    : QObject(parent), entries_(this, [this] { setItems(entries_.records()); })
{
}

QList<QObject*> MenuState::rows() const
{
    QList<QObject*> rows;
    for (const QPointer<MenuRowData>& row : rows_)
        if (row)
            rows << row.data();
    return rows;
}

void MenuState::setNested(bool nested)
{
    if (nested == nested_)
        return;
    nested_ = nested;
    emit nestedChanged();
}

void MenuState::setItems(const QList<MenuItemRecord>& items)
{
    items_ = items;
    rebuild();
}

void MenuState::setOnClose(std::function<void()> onClose)
{
    onClose_ = std::move(onClose);
    rebuild();
}

void MenuState::setStyle(const std::optional<vexa_core::CoreMenuStyle>& style)
{
    if (style == style_)
        return;
    style_ = style;
    emit styleChanged();
}

void MenuState::rebuild()
{
    // Worked out from this menu's own items, not their children: one action item with an icon
    // reserves the leading slot but no mark slot, one checkbox reserves both.
    reserveLeading_ = false;
    reserveMark_ = false;
    for (const MenuItemRecord& item : items_) {
        const bool toggle = item.kind == CoreMenuItemKind::checkbox || item.kind == CoreMenuItemKind::radio;
        reserveLeading_ = reserveLeading_ || toggle || item.icon.has_value();
        reserveMark_ = reserveMark_ || toggle;
    }
    // A row may be the one whose press replaced the items: it goes once that press has returned.
    for (const QPointer<MenuRowData>& row : std::exchange(rows_, {}))
        if (row)
            row->deleteLater();
    for (const MenuItemRecord& item : items_)
        rows_ << new MenuRowData(item, onClose_, this);
    // Sent last, so that listeners find the new rows and both slot flags in agreement.
    emit rowsChanged();
}

} // namespace varnel::vexa_kit
