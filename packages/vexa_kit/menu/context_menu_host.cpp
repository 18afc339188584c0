/*
 * Opens, closes and rebuilds a menu panel for the wrapped item, with handle_ as the record of
 * whether it is open. Clicks and keys pass through trigger() and the controller through
 * openFromController(); both reach openAt(), which reports to the controller before showing the
 * panel. An ordinary close finishes in the continuation on the handle's future, while
 * releaseController() and the destructor clear handle_ themselves and dismiss at once. Window
 * presses are counted so that one press seen twice acts once.
 */
#include "vexa_kit/menu/context_menu_host.h"

#include "vexa_kit/menu/context_menu_style.h"
#include "vexa_kit/menu/menu_glide.h"
#include "vexa_kit/menu/menu_panel.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/popover/window_pointer_observer.h"
#include "vexa_kit/theme/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

namespace varnel::vexa_kit {

ContextMenuHost::ContextMenuHost(QQuickItem* parent)
    : WrappingItem(parent)
    , entries_(this, [this] { setItems(entries_.records()); })
    , slot_(this, [this] { close(); }, [this] { openFromController(); })
{
    setAcceptedMouseButtons(Qt::RightButton);
    // Without this, childMouseEventFilter() would not see presses that land on the views inside.
    setFiltersChildMouseEvents(true);
    slot_.take(nullptr);
}

ContextMenuHost::~ContextMenuHost()
{
    disconnect(observed_);
    clearGlide();
    if (PopoverEntryHandle* open = handle_) {
        // Cleared first, so code run by the dismissal already finds the menu closed.
        handle_ = nullptr;
        open->dismissImmediately();
    }
    slot_.release();
}

void ContextMenuHost::setItems(const QList<MenuItemRecord>& items)
{
    items_ = items;
    // The rows measured for a glide are about to go.
    if (glide_)
        glide_->clear();
    rebuildPanel();
}

void ContextMenuHost::setMenuEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    // An open menu stays open when disabled, and trigger() then ignores the clicks that would
    // otherwise close it.
    enabled_ = enabled;
    emit menuEnabledChanged();
}

void ContextMenuHost::setController(PopoverController* controller)
{
    if (controller == slot_.external())
        return;
    // Any panel opened under the old controller is gone before the new one is taken, so the new
    // one starts with a closed menu.
    releaseController();
    slot_.take(controller);
    emit controllerChanged();
}

void ContextMenuHost::setPanel(QQmlComponent* panel)
{
    if (panel == panel_)
        return;
    panel_ = panel;
    rebuildPanel();
    emit panelChanged();
}

void ContextMenuHost::rebuildPanel()
{
    rebuildMenuPanelSoon(this, handle_);
}

bool ContextMenuHost::laidOut() const
{
    return window() && isComponentComplete();
}

void ContextMenuHost::trigger(QPointF scenePosition)
{
    if (!enabled_)
        return;
    if (handle_)
        close();
    else
        openAt(scenePosition);
}

void ContextMenuHost::triggerFromKeyboard()
{
    if (!laidOut())
        return;
    QQuickItem* focused = window()->activeFocusItem();
    // With nothing focused, or just the window's content item, the menu opens at this host's
    // centre. A focused view of 200 by 40 gives the point (100, 20) in that view.
    QQuickItem* around = focused && focused != window()->contentItem() && focused->window() ? focused : this;
    trigger(around->mapToScene(QPointF(around->width() / 2, around->height() / 2)));
}

void ContextMenuHost::openFromController()
{
    if (laidOut())
        openAt(mapToScene(QPointF(width() / 2, height() / 2)));
}

void ContextMenuHost::close()
{
    if (handle_)
        handle_->close();
}

void ContextMenuHost::openAt(QPointF scenePosition)
{
    // An existing handle blocks a second opening, which would otherwise replace the handle that
    // close() needs.
    if (!enabled_ || handle_ || !laidOut() || !slot_.active())
        return;
    const QPointF origin = mapToScene(QPointF(0, 0));
    slot_.active()->notifyOpenChanged(true);
    // A listener of the report may have closed the controller or taken it away.
    if (!slot_.active() || !slot_.active()->isOpen() || handle_)
        return;
    const ResolvedContextMenu resolved = resolveContextMenu(Theme::of(this), MotionRules::resolveReducedMotion(this));
    clearGlide();
    glide_ = new MenuGlideRegistry(this);

    PopoverShowOptions options;
    // The offset is measured from the target's top-left corner: a press at (130, 90) on an
    // unscaled target whose corner is at (100, 50) gives (30, 40).
    options.anchorAlignment = QPointF(-1, -1);
    options.offset = scenePosition - origin;
    options.fitViewportHeight = true;
    options.showDuration = resolved.popup.showDuration;
    options.dismissDuration = resolved.popup.dismissDuration;
    // The items are read through a callback rather than copied now, so a rebuilt panel gets the
    // current records.
    PopoverPanelBuilder build = menuPanelBuilder(panel_, resolved.menuStyle, this, [this] { return items_; },
                                                 [this] { close(); });

    PopoverEntryHandle* handle = PopoverOverlayHandler::show(QPointF(-1, -1), std::move(build), this, options);
    handle_ = handle;
    emit openChanged();
    // Identifies this opening. By the time the future finishes, handle_ may be empty or belong to
    // a later opening, which must not be reported as closed.
    QPointer<PopoverEntryHandle> opened = handle;
    handle->future()->then(this, [this, opened] {
        clearGlide();
        if (!opened || handle_ != opened)
            return;
        handle_ = nullptr;
        emit openChanged();
        // Checked again because a listener of openChanged may have removed the controller.
        if (slot_.active())
            slot_.active()->notifyOpenChanged(false);
    });
    // The handle is deleted when its animation future finishes, not when closing is requested, so
    // it outlives the exit animation.
    handle->animationFuture()->then(handle, [handle] { handle->deleteLater(); });
}

void ContextMenuHost::clearGlide()
{
    if (glide_) {
        glide_->clear();
        glide_->deleteLater();
    }
    glide_ = nullptr;
}

void ContextMenuHost::releaseController()
{
    clearGlide();
    if (PopoverEntryHandle* open = handle_) {
        // With handle_ already empty, the continuation set up in openAt() returns early, and
        // openChanged is emitted once, from here.
        handle_ = nullptr;
        open->dismissImmediately();
        open->deleteLater();
        emit openChanged();
    }
    slot_.release();
}

void ContextMenuHost::secondaryPress(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Equal counters mean this press has been handled. The first press raises presses_ to 1 while
    // taken_ is 0; the filter takes it and sets taken_ to 1, so mousePressEvent() then compares 1
    // with 1 and does nothing. Without that, the second call would close the menu just opened.
    if (mouse->button() != Qt::RightButton || taken_ == presses_)
        return;
    taken_ = presses_;
    trigger(mouse->scenePosition());
}

bool ContextMenuHost::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    // Translucent: the views inside still get the press.
    if (event->type() == QEvent::MouseButtonPress)
        secondaryPress(event);
    return WrappingItem::childMouseEventFilter(item, event);
}

void ContextMenuHost::mousePressEvent(QMouseEvent* event)
{
    secondaryPress(event);
    event->accept();
}

void ContextMenuHost::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag would otherwise defeat the exact modifier comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
    // While disabled the keys are not bound at all: they go on to the views above.
    if (!enabled_ || event->isAutoRepeat() || !(menuKey || shiftF10)) {
        // Auto-repeat is refused because trigger() toggles: a held key would open and close the
        // menu in turn.
        event->ignore();
        return;
    }
    event->accept();
    triggerFromKeyboard();
}

void ContextMenuHost::itemChange(ItemChange change, const ItemChangeData& value)
{
    WrappingItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // Otherwise presses in the previous window would still be counted after a move to another one.
    disconnect(observed_);
    if (WindowPointerObserver* observer = WindowPointerObserver::of(value.window))
        observed_ = connect(observer, &WindowPointerObserver::pressed, this, [this] { ++presses_; });
}

} // namespace varnel::vexa_kit
