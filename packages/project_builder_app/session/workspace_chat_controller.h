#pragma once
// The chat of one workspace-chat session, as far as the app has one yet: which session of which
// project it belongs to and the launcher its work will run processes through. The store makes one per
// session and keeps it, so every view of a session shares the same chat.

#include "core/contract/process_launcher.h"

#include <QObject>
#include <QString>

namespace varnel::project_builder_app {

class WorkspaceChatController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString sessionId READ sessionId CONSTANT)
    Q_PROPERTY(QString project READ project CONSTANT)

public:
    WorkspaceChatController(QString project, QString sessionId, core::ProcessLauncher* launcher, QObject* parent = nullptr);

    const QString& project() const { return project_; }
    const QString& sessionId() const { return sessionId_; }
    core::ProcessLauncher* launcher() const { return launcher_; }

private:
    QString project_;
    QString sessionId_;
    core::ProcessLauncher* launcher_;
};

} // namespace varnel::project_builder_app
