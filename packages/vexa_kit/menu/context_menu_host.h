#pragma once
// The behaviour of the kit's ContextMenu view (qml/ContextMenu.qml): it wraps the target and opens a
// menu of its items through the overlay engine with the panel's top-left corner at the point of a
// secondary click (the target stays the anchor), at the centre of the focused view on the
// context-menu key or Shift+F10, and at the target's centre on the controller's `show`. A trigger
// while open closes it instead. The click reaches the views inside as well.
//
// A view that goes away, or drops its controller, while open removes the panel at once, then tells
// that controller it is closed. Each opening has a glide registry of its own, cleared whenever the
// menu closes, the view changes or it goes away; nothing starts a glide yet.

#include "vexa_kit/menu/menu_entry.h"
#include "vexa_kit/popover/popover_controller_slot.h"
#include "vexa_kit/popover/popover_overlay.h"
#include "vexa_kit/popover/wrapping_item.h"

#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class MenuGlideRegistry;
class ContextMenuHost : public varnel::vexa_kit::WrappingItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<varnel::vexa_kit::MenuEntry> entries READ entries)
    // When false, neither clicks nor keys nor the controller open the menu (the target itself stays
    // enabled, so this is not the item's `enabled`).
    Q_PROPERTY(bool menuEnabled READ menuEnabled WRITE setMenuEnabled NOTIFY menuEnabledChanged)
    // The caller's controller; none: the view's own.
    Q_PROPERTY(varnel::vexa_kit::PopoverController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* activeController READ activeController NOTIFY controllerChanged)
    // The panel's content: a Menu, handed the items and the close operation.
    Q_PROPERTY(QQmlComponent* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)

public:
    explicit ContextMenuHost(QQuickItem* parent = nullptr);
    ~ContextMenuHost() override;

    QQmlListProperty<MenuEntry> entries() { return entries_.property(); }
    const QList<MenuItemRecord>& items() const { return items_; }
    // C++ owners give records; an open panel shows them.
    void setItems(const QList<MenuItemRecord>& items);
    bool menuEnabled() const { return enabled_; }
    void setMenuEnabled(bool enabled);
    PopoverController* controller() const { return slot_.external(); }
    void setController(PopoverController* controller);
    PopoverController* activeController() const { return slot_.active(); }
    QQmlComponent* panel() const { return panel_; }
    void setPanel(QQmlComponent* panel);
    bool isOpen() const { return handle_ != nullptr; }
    PopoverEntryHandle* handle() const { return handle_; }
    // The current opening's registry; null while closed.
    MenuGlideRegistry* glideRegistry() const { return glide_; }

    // A secondary click or key at `scenePosition`: opens there when closed, closes when open.
    void trigger(QPointF scenePosition);
    void triggerFromKeyboard();
    // What the glide calls when released over no row.
    Q_INVOKABLE void close();

signals:
    void menuEnabledChanged();
    void controllerChanged();
    void panelChanged();
    void openChanged();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void openAt(QPointF scenePosition);
    void openFromController();
    void secondaryPress(QEvent* event);
    void releaseController();
    void clearGlide();
    void rebuildPanel();
    bool laidOut() const;

    MenuEntryList entries_;
    QList<MenuItemRecord> items_;
    bool enabled_ = true;
    PopoverControllerSlot slot_;
    QPointer<QQmlComponent> panel_;
    QPointer<PopoverEntryHandle> handle_;
    QPointer<MenuGlideRegistry> glide_;
    // The window's presses, counted before Qt Quick delivers each, and the one last taken: the filter
    // and the item itself may both see one press.
    quint64 presses_ = 0;
    quint64 taken_ = 0;
    QMetaObject::Connection observed_;
};

} // namespace varnel::vexa_kit
