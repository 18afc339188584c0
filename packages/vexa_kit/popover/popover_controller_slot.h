#pragma once
// The controller a floating panel's view opens and closes through: the caller's when one is given,
// else one of the view's own. A controller the view lets go of is left detached and reporting closed,
// so a listener's later show() finds no handler; one of the view's own is disposed.

#include "vexa_kit/popover/popover_controller.h"

#include <QPointer>
#include <functional>

namespace varnel::vexa_kit {

class PopoverControllerSlot {
public:
    // `close` and `open` are the view's handlers, attached to whichever controller it holds.
    PopoverControllerSlot(QObject* owner, std::function<void()> close, std::function<void()> open);

    PopoverController* external() const { return external_; }
    PopoverController* active() const { return controller_; }

    // Lets go of the current controller and holds `external`, or a new one of the view's own.
    void take(PopoverController* external);
    void release();

private:
    QObject* owner_;
    std::function<void()> close_;
    std::function<void()> open_;
    QPointer<PopoverController> external_;
    QPointer<PopoverController> controller_;
    bool owns_ = false;
};

} // namespace varnel::vexa_kit
