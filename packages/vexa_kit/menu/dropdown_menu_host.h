#pragma once
// The behaviour of the kit's DropdownMenu view (qml/DropdownMenu.qml): the trigger opens a menu of
// the items below itself, left edges aligned and 4 px down, where it stays when the page moves. A
// tap of the trigger toggles it (heard raw, before any view inside takes the release); the
// activation of a kit clickable inside (its press, Enter or Space) then opens it, which finds it
// open after such a tap and does nothing, so one click opens once. `open` says the trigger is
// expanded; it turns false as soon as closing is asked for.
//
// A view that goes away removes its panel at once and leaves an external controller closed.

#include "vexa_kit/menu/menu_entry.h"
#include "vexa_kit/popover/popover_controller_slot.h"
#include "vexa_kit/popover/popover_overlay.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class DropdownMenuHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<varnel::vexa_kit::MenuEntry> entries READ entries)
    // The caller's controller; none: the view's own.
    Q_PROPERTY(varnel::vexa_kit::PopoverController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* activeController READ activeController NOTIFY controllerChanged)
    // The panel's content: a Menu, handed the items and the close operation.
    Q_PROPERTY(QQmlComponent* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    explicit DropdownMenuHost(QQuickItem* parent = nullptr);
    ~DropdownMenuHost() override;

    QQmlListProperty<MenuEntry> entries() { return entries_.property(); }
    const QList<MenuItemRecord>& items() const { return items_; }
    void setItems(const QList<MenuItemRecord>& items);
    PopoverController* controller() const { return slot_.external(); }
    void setController(PopoverController* controller);
    PopoverController* activeController() const { return slot_.active(); }
    QQmlComponent* panel() const { return panel_; }
    void setPanel(QQmlComponent* panel);
    bool isOpen() const { return handle_ != nullptr; }
    PopoverEntryHandle* handle() const { return handle_; }

    Q_INVOKABLE void toggle();
    Q_INVOKABLE void openMenu();
    Q_INVOKABLE void close();

signals:
    void controllerChanged();
    void panelChanged();
    void openChanged();

private:
    void releaseController();
    void rebuildPanel();

    MenuEntryList entries_;
    QList<MenuItemRecord> items_;
    PopoverControllerSlot slot_;
    QPointer<QQmlComponent> panel_;
    QPointer<PopoverEntryHandle> handle_;
};

} // namespace varnel::vexa_kit
