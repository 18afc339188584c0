/*
 * Holds one surface with its flush function and runs that function on request, doing nothing while
 * no surface is attached.
 */
#include "editor_app/monaco/varnel_monaco_interaction_controller.h"

namespace varnel::editor_app {

void VarnelMonacoInteractionController::attach(editor::VarnelMonacoSurface* surface, Functions functions)
{
    attached_ = surface;
    flush_ = std::move(functions.flush);
}

void VarnelMonacoInteractionController::detach(editor::VarnelMonacoSurface* surface)
{
    // A surface that was already replaced may detach late; ignoring it keeps its successor
    // attached.
    if (attached_ != surface)
        return;
    attached_ = nullptr;
    flush_ = nullptr;
}

QCoro::Task<void> VarnelMonacoInteractionController::flushPendingInput(QString pathKey)
{
    if (!attached_ || !flush_)
        co_return;
    // The copy lives in this coroutine's frame. A detach or a new attach during the wait changes
    // flush_, and a coroutine lambda reads its captures from the function object it was called on,
    // which must outlive the wait.
    const std::function<QCoro::Task<void>(QString)> flush = flush_;
    QCoro::Task<void> flushing = flush(pathKey);
    co_await std::move(flushing);
}

} // namespace varnel::editor_app
