/*
 * Keeps one controller attached to a view, either the caller's or one created here as a child of
 * the owner. take() releases the old controller before it attaches the new, with the slot's own
 * address as the holder that release() later checks.
 */
#include "vexa_kit/popover/popover_controller_slot.h"

namespace varnel::vexa_kit {

PopoverControllerSlot::PopoverControllerSlot(QObject* owner, std::function<void()> close, std::function<void()> open)
    : owner_(owner), close_(std::move(close)), open_(std::move(open))
{
}

void PopoverControllerSlot::take(PopoverController* external)
{
    release();
    external_ = external;
    owns_ = !external;
    controller_ = external ? external : new PopoverController(owner_);
    controller_->attachHandlers(close_, open_, this);
}

void PopoverControllerSlot::release()
{
    if (!controller_)
        return;
    // Another view may have taken the shared controller since: its handlers and open state stay.
    if (controller_->heldBy(this)) {
        // Detaching comes first because notifyOpenChanged() runs its listeners synchronously.
        controller_->detachHandlers(this);
        controller_->notifyOpenChanged(false);
    }
    if (owns_) {
        controller_->dispose();
        controller_->deleteLater();
    }
    controller_ = nullptr;
    owns_ = false;
}

} // namespace varnel::vexa_kit
