/*
 * Ties an item to the pointer observer of the window it is in and passes that observer's signals
 * to the virtual handlers; each scene change replaces the link.
 */
#include "vexa_kit/popover/raw_pointer_item.h"

#include "vexa_kit/popover/window_pointer_observer.h"

namespace varnel::vexa_kit {

RawPointerItem::RawPointerItem(QQuickItem* parent) : WrappingItem(parent)
{
    // Hit testing is the content's: the item itself takes no pointer.
    setAcceptedMouseButtons(Qt::NoButton);
}

void RawPointerItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    WrappingItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    if (observer_)
        observer_->disconnect(this);
    // A press noted in the old window could otherwise pair with a release in the new one, so it is
    // dropped before the new observer is connected.
    pointerCancelled();
    observer_ = WindowPointerObserver::of(value.window);
    if (!observer_)
        return;
    connect(observer_, &WindowPointerObserver::pressed, this,
            [this](QPointF at, Qt::MouseButton button) { pointerPressed(at, button); });
    connect(observer_, &WindowPointerObserver::released, this,
            [this](QPointF at, Qt::MouseButton) { pointerReleased(at); });
    connect(observer_, &WindowPointerObserver::cancelled, this, [this] { pointerCancelled(); });
}

} // namespace varnel::vexa_kit
