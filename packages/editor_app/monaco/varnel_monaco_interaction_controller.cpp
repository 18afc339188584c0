#include "editor_app/monaco/varnel_monaco_interaction_controller.h"

namespace varnel::editor_app {

QCoro::Task<void> VarnelMonacoInteractionController::flushPendingInput(QString pathKey)
{
    (void)pathKey;
    co_return;
}

} // namespace varnel::editor_app
