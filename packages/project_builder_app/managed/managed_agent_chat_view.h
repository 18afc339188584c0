#pragma once
// What the chat view of one managed conversation is given. The view itself is drawn by whoever places
// it; this value carries its inputs so that the placement and its rules can be checked without a
// window.

#include "project_builder_app/managed/managed_agent_conversation.h"
#include "project_builder_app/managed/managed_agent_file_bridge.h"
#include "project_builder_app/managed/managed_agent_host.h"
#include "project_builder_app/managed/managed_editor_context.h"

#include <QCoroTask>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

// Stands for one conversation's view across rebuilds and placements: equal keys, same view state.
struct ManagedChatViewKey {
    QString conversationId;
    quint64 serial = 0;
    bool operator==(const ManagedChatViewKey&) const = default;
};

struct ManagedAgentChatView {
    // Given to the review page; the page reports through it the proposal ids it has listed.
    using PresentedCallback = std::function<void(QSet<QString>)>;

    std::shared_ptr<const ManagedChatViewKey> key;
    ManagedAgentHost* host = nullptr;
    std::shared_ptr<ManagedAgentConversation> conversation;
    std::shared_ptr<ManagedAgentFileBridge> bridge;
    std::function<void()> newSession;
    std::function<void(QString conversationId)> selectSession;
    std::function<void(QString project)> showBuilder;
    // Absent when no task page can be opened from here.
    std::function<void(PresentedCallback presented)> openReview;
    bool codePanel = false;
    bool visible = true;
    // The editor's active group id and active tab ("file:<path>" or "tool:<id>"); none without an
    // editor session.
    std::optional<qint64> activeGroupId;
    std::optional<QString> activeTab;
    std::function<QCoro::Task<std::optional<ManagedEditorContext>>()> captureContext;
    std::function<QCoro::Task<void>(ManagedEditorContext)> validateContext;

    // The conversation's messages as plain texts, in order.
    QList<QString> messageTexts() const { return conversation ? conversation->messageTexts() : QList<QString>{}; }
};

} // namespace varnel::project_builder_app
