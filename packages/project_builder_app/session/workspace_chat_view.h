#pragma once
// What the workspace chat's view of one session is given: its chat, the project path, the session's
// title and the check that answers whether edits may be applied now. The drawing is done by whoever
// places it; this object is what that drawing reads.

#include "project_builder_app/session/workspace_chat_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace varnel::project_builder_app {

class WorkspaceChatView : public QObject {
    Q_OBJECT
    // "workspace-chat-" and the session id: one view per session across rebuilds.
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString projectPath READ projectPath CONSTANT)
    // The session's title; empty while the session has none.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QObject* controller READ controllerObject CONSTANT)

public:
    using ReadinessCheck = std::function<bool()>;

    WorkspaceChatView(WorkspaceChatController* controller, QString projectPath, ReadinessCheck ready,
                      QObject* parent = nullptr);

    static QString keyFor(const QString& sessionId) { return QStringLiteral("workspace-chat-") + sessionId; }

    QString key() const { return key_; }
    const QString& projectPath() const { return projectPath_; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    WorkspaceChatController* controller() const { return controller_; }
    // False without a check, once the chat is gone, or when the check says no.
    Q_INVOKABLE bool canApplyEdits() const;

signals:
    void titleChanged();

private:
    QObject* controllerObject() const { return controller_; }

    QPointer<WorkspaceChatController> controller_;
    QString key_;
    QString projectPath_;
    QString title_;
    ReadinessCheck ready_;
};

} // namespace varnel::project_builder_app
