#pragma once
// A menu of the customer pages opened from a trigger through the kit's overlay, in the kit's menu
// look and motion; each kind of menu says where it opens and how wide and high its rows are. A
// second toggle, Escape, an outside tap or a chosen entry closes it, and a host that goes away
// takes its open panel with it.

#include "vexa_core/component/contracts/menu/core_menu_style.h"
#include "vexa_kit/menu/menu_entry.h"
#include "vexa_kit/popover/popover_overlay.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerMenuHost : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQmlListProperty<varnel::vexa_kit::MenuEntry> entries READ entries)
    // A Menu, handed the entries and the close operation.
    Q_PROPERTY(QQmlComponent* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    ~CustomerMenuHost() override;

    QQmlListProperty<vexa_kit::MenuEntry> entries() { return entries_.property(); }
    QQmlComponent* panel() const { return panel_; }
    void setPanel(QQmlComponent* panel);
    bool isOpen() const { return handle_ != nullptr; }

    // Opens the menu at `trigger`, or closes it when open.
    Q_INVOKABLE void toggle(QQuickItem* trigger);
    Q_INVOKABLE void close();

signals:
    void panelChanged();
    void openChanged();

protected:
    explicit CustomerMenuHost(QQuickItem* parent);

    // Where the panel opens for `trigger`: the item it is anchored to and the panel's point put on
    // the anchor's (in `options`), and what the menu's style changes of the kit's.
    struct Placement {
        QQuickItem* anchor = nullptr;
        QPointF alignment;
    };
    virtual Placement place(QQuickItem* trigger, vexa_kit::PopoverShowOptions& options, vexa_core::CoreMenuStyle& style) = 0;

private:
    vexa_kit::MenuEntryList entries_;
    QList<vexa_kit::MenuItemRecord> items_;
    QPointer<QQmlComponent> panel_;
    QPointer<vexa_kit::PopoverEntryHandle> handle_;
};

} // namespace varnel::customer_app
