#include "project_builder_app/session/workspace_chat_controller.h"

namespace varnel::project_builder_app {

WorkspaceChatController::WorkspaceChatController(QString project, QString sessionId, core::ProcessLauncher* launcher,
                                                 QObject* parent)
    : QObject(parent), project_(std::move(project)), sessionId_(std::move(sessionId)), launcher_(launcher)
{
}

} // namespace varnel::project_builder_app
