/*
 * Forwards open and close requests to handlers that a view installs, and tracks the open flag from
 * that view's reports. A request never changes the flag itself: show() runs the handler, and the
 * view then calls notifyOpenChanged().
 */
#include "vexa_kit/popover/popover_controller.h"

namespace varnel::vexa_kit {

PopoverController::PopoverController(QObject* parent) : QObject(parent) {}

void PopoverController::show()
{
    if (disposed_ || open_ || !show_)
        return;
    // A handler may detach or dispose this controller while it runs.
    const std::function<void()> handler = show_;
    handler();
}

void PopoverController::close()
{
    if (disposed_ || !open_ || !close_)
        return;
    const std::function<void()> handler = close_;
    handler();
}

void PopoverController::toggle()
{
    if (disposed_)
        return;
    const std::function<void()> handler = open_ ? close_ : show_;
    if (handler)
        handler();
}

void PopoverController::dispose()
{
    if (disposed_)
        return;
    // Set before the signal, so a listener that calls dispose() again returns at once.
    disposed_ = true;
    detachHandlers();
    emit disposedChanged();
    disconnect(this, &PopoverController::openChanged, nullptr, nullptr);
}

void PopoverController::notifyOpenChanged(bool open)
{
    if (disposed_ || open == open_)
        return;
    // Stored before the signal, so listeners read the new state.
    open_ = open;
    emit openChanged();
}

void PopoverController::attachHandlers(std::function<void()> close, std::function<void()> show, const void* holder)
{
    if (disposed_)
        return;
    close_ = std::move(close);
    show_ = std::move(show);
    holder_ = holder;
}

void PopoverController::detachHandlers(const void* holder)
{
    // A null holder skips this check and detaches whichever view is attached.
    if (holder && holder != holder_)
        return;
    close_ = nullptr;
    show_ = nullptr;
    holder_ = nullptr;
}

} // namespace varnel::vexa_kit
