#pragma once
// The state of the kit's Menu view (qml/Menu.qml), which only builds: from the menu's records it
// works out whether every row keeps a leading slot and a mark slot, and one row object per record
// with what its row shows and what pressing it does. An action row without children calls the
// menu's `onClose` before its own callback; check and radio rows report their new value and leave
// the menu open; an action row's children become a nested menu of their own, always shown.

#include "vexa_kit/menu/menu_entry.h"

#include "vexa_core/component/contracts/menu/core_menu_style.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::vexa_kit {

class MenuRowData;

class MenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Entries from QML; C++ owners give records with setItems instead.
    Q_PROPERTY(QQmlListProperty<varnel::vexa_kit::MenuEntry> entries READ entries)
    Q_PROPERTY(QList<QObject*> rows READ rows NOTIFY rowsChanged)
    // Some item has an icon or is a check or radio item: label rows keep a leading slot.
    Q_PROPERTY(bool reserveLeading READ reserveLeading NOTIFY rowsChanged)
    // Some item is a check or radio item: every row keeps a mark slot.
    Q_PROPERTY(bool reserveMark READ reserveMark NOTIFY rowsChanged)
    // Set on a menu nested in another one's row: it does not scroll on its own.
    Q_PROPERTY(bool nested READ nested WRITE setNested NOTIFY nestedChanged)

public:
    explicit MenuState(QObject* parent = nullptr);

    QQmlListProperty<MenuEntry> entries() { return entries_.property(); }
    QList<QObject*> rows() const;
    bool reserveLeading() const { return reserveLeading_; }
    bool reserveMark() const { return reserveMark_; }
    bool nested() const { return nested_; }
    void setNested(bool nested);

    const QList<MenuItemRecord>& items() const { return items_; }
    void setItems(const QList<MenuItemRecord>& items);
    // What an action row without children calls first; none for a nested menu.
    void setOnClose(std::function<void()> onClose);
    const std::optional<vexa_core::CoreMenuStyle>& style() const { return style_; }
    void setStyle(const std::optional<vexa_core::CoreMenuStyle>& style);

signals:
    void rowsChanged();
    void nestedChanged();
    void styleChanged();

private:
    void rebuild();

    MenuEntryList entries_;
    QList<MenuItemRecord> items_;
    std::function<void()> onClose_;
    std::optional<vexa_core::CoreMenuStyle> style_;
    QList<QPointer<MenuRowData>> rows_;
    bool reserveLeading_ = false;
    bool reserveMark_ = false;
    bool nested_ = false;
};

class MenuRowData : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // A MenuEntry.Kind.
    Q_PROPERTY(int kind READ kind CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QVariant description READ description CONSTANT)
    Q_PROPERTY(bool critical READ critical CONSTANT)
    Q_PROPERTY(QQmlComponent* icon READ icon CONSTANT)
    Q_PROPERTY(QQmlComponent* trailing READ trailing CONSTANT)
    Q_PROPERTY(bool hasSubmenu READ hasSubmenu CONSTANT)
    Q_PROPERTY(bool selected READ selected CONSTANT)
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
    // A check or radio row's flag: it shows the check mark.
    Q_PROPERTY(bool marked READ marked CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::MenuState* submenu READ submenu CONSTANT)

public:
    MenuRowData(const MenuItemRecord& record, std::function<void()> onClose, QObject* parent);

    int kind() const { return int(record_.kind); }
    QString label() const { return record_.label; }
    QVariant description() const;
    bool critical() const { return record_.tone == vexa_core::CoreMenuItemTone::critical; }
    QQmlComponent* icon() const { return record_.icon.value_or(nullptr); }
    QQmlComponent* trailing() const { return record_.trailing.value_or(nullptr); }
    bool hasSubmenu() const;
    bool selected() const;
    bool enabled() const { return !record_.disabled; }
    bool marked() const;
    MenuState* submenu() const { return submenu_; }
    // Whether pressing the row does anything: it has the callback its kind calls.
    bool hasCallback() const;

    // What a press of the row does; nothing for a disabled row.
    Q_INVOKABLE void press();

private:
    MenuItemRecord record_;
    std::function<void()> onClose_;
    MenuState* submenu_ = nullptr;
};

} // namespace varnel::vexa_kit
