#include "project_builder_app/session/workspace_chat_view.h"

namespace varnel::project_builder_app {

WorkspaceChatView::WorkspaceChatView(WorkspaceChatController* controller, QString projectPath, ReadinessCheck ready,
                                     QObject* parent)
    : QObject(parent),
      controller_(controller),
      key_(keyFor(controller ? controller->sessionId() : QString())),
      projectPath_(std::move(projectPath)),
      ready_(std::move(ready))
{
}

void WorkspaceChatView::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    emit titleChanged();
}

bool WorkspaceChatView::canApplyEdits() const { return controller_ && ready_ && ready_(); }

} // namespace varnel::project_builder_app
