#pragma once
// One managed agent conversation as its watchers see it: the host owns it and changes it, and
// announces every change through the host's own notification.

#include "base/enum_text.h"
#include "core/contract/agent_provider.h"
#include "project_builder/feedback/pending_screen_feedback.h"
#include "project_builder/feedback/workspace_chat_feedback.h"
#include "project_builder_app/managed/managed_agent_handoff.h"
#include "project_builder_app/managed/managed_editor_context.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

// authenticationRequired is never reached: no runtime of this program asks the person to sign in.
VARNEL_ENUM(ManagedAgentPhase, starting, authenticationRequired, responding, idle, stopped, failed, closed)

struct ManagedPendingRequest {
    QString requestId;
    bool waitsForApproval = false;
    bool operator==(const ManagedPendingRequest&) const = default;
};

// One entry of the transcript: the person's turn "user-<turn>" with the screen feedback it carried,
// or the model's text of one round "assistant-<turn>-<delta id>".
struct ManagedAgentMessage {
    QString id;
    QString text;
    bool fromUser = false;
    std::optional<project_builder::WorkspaceChatFeedback> feedback;
    bool operator==(const ManagedAgentMessage&) const = default;
};

class ManagedAgentConversation {
public:
    virtual ~ManagedAgentConversation() = default;

    virtual QString id() const = 0;
    // The canonical root the conversation was started for.
    virtual QString project() const = 0;
    virtual ManagedAgentPhase phase() const = 0;
    // The requests handed to the app and not settled yet, in arrival order.
    virtual QList<ManagedPendingRequest> pendingRequests() const = 0;
    // A start (or sign-in recheck) of the conversation is still running.
    virtual bool startPending() const = 0;
    // Its shutdown began; nothing moves it on after that.
    virtual bool isShutDown() const = 0;
    // The number of the person's turns sent so far; a request belongs to the turn it came in.
    virtual quint64 requestGeneration() const = 0;
    // The texts of its messages in order, the first being the person's opening request.
    virtual QList<QString> messageTexts() const
    {
        QList<QString> texts;
        for (const ManagedAgentMessage& message : messages())
            texts.append(message.text);
        return texts;
    }
    // The display name of the agent that answers it.
    virtual QString agentDisplayName() const { return provider().displayName; }

    virtual QString taskId() const { return id() + QStringLiteral("-task"); }
    virtual core::AgentProvider provider() const { return {}; }
    virtual bool requireApproval() const { return false; }
    virtual QString taskPrompt() const { return {}; }
    virtual std::optional<ManagedEditorContext> editorContext() const { return std::nullopt; }
    // The user-facing text of the last failure.
    virtual std::optional<QString> error() const { return std::nullopt; }
    virtual QList<ManagedAgentMessage> messages() const { return {}; }
    // Picked screen elements waiting for the next turn.
    virtual std::optional<project_builder::PendingScreenFeedback> pendingFeedback() const { return std::nullopt; }
    // Raised by every shutdown.
    virtual quint64 stopGeneration() const { return 0; }
    // Set when a shutdown begins, never cleared.
    virtual bool stopping() const { return isShutDown(); }
    // The shutdown finished.
    virtual bool closed() const { return isShutDown(); }
    virtual bool awaitingApproval() const
    {
        for (const ManagedPendingRequest& request : pendingRequests())
            if (request.waitsForApproval)
                return true;
        return false;
    }
    // The hand-off this conversation is a side of, shared with the other side.
    virtual std::shared_ptr<const ManagedHandoff> handoff() const { return nullptr; }
    // The receiving side waits for the person to confirm the hand-off summary.
    virtual bool handoffHeld() const { return false; }
    // The handing side's agent may not write until the person's next turn.
    virtual bool writesPaused() const { return false; }
};

} // namespace varnel::project_builder_app
