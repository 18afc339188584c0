#pragma once
// The review page of one conversation's file proposals: its title, the proposals of that conversation
// as the bridge holds them now (followed on every change of the bridge) and the close action.

#include "project_builder_app/managed/managed_agent_file_bridge.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace varnel::project_builder_app {

class ManagedFileReviewPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString conversationId READ conversationId CONSTANT)
    Q_PROPERTY(QStringList proposals READ proposals NOTIFY changed)
    Q_PROPERTY(QString closeText READ closeText CONSTANT)
public:
    ManagedFileReviewPage(std::shared_ptr<ManagedAgentFileBridge> bridge, QString conversationId, QString title,
                          std::function<void()> chatCallback, std::function<void()> onClose,
                          QObject* parent = nullptr);

    const QString& title() const { return title_; }
    const QString& conversationId() const { return conversationId_; }
    // One line per proposal of this conversation: the paths it touches, comma separated.
    QStringList proposals() const;
    QString closeText() const { return QStringLiteral("닫기"); }

    Q_INVOKABLE void close();
    // Back to the conversation's chat view.
    Q_INVOKABLE void showChat();

signals:
    void changed();

private:
    std::shared_ptr<ManagedAgentFileBridge> bridge_;
    QString conversationId_;
    QString title_;
    std::function<void()> chatCallback_;
    std::function<void()> onClose_;
};

} // namespace varnel::project_builder_app
