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
    controller_->attachHandlers(close_, open_);
}

void PopoverControllerSlot::release()
{
    if (!controller_)
        return;
    controller_->detachHandlers();
    controller_->notifyOpenChanged(false);
    if (owns_) {
        controller_->dispose();
        controller_->deleteLater();
    }
    controller_ = nullptr;
    owns_ = false;
}

} // namespace varnel::vexa_kit
