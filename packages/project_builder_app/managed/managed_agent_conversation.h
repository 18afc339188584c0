#pragma once
// One managed agent conversation as its watchers see it: the host owns it and changes it, and
// announces every change through the host's own notification.

#include "base/enum_text.h"

#include <QList>
#include <QString>

namespace varnel::project_builder_app {

VARNEL_ENUM(ManagedAgentPhase, starting, idle, responding, failed, stopped)

struct ManagedPendingRequest {
    QString requestId;
    bool waitsForApproval = false;
    bool operator==(const ManagedPendingRequest&) const = default;
};

class ManagedAgentConversation {
public:
    virtual ~ManagedAgentConversation() = default;

    virtual QString id() const = 0;
    // The canonical root the conversation was started for.
    virtual QString project() const = 0;
    virtual ManagedAgentPhase phase() const = 0;
    virtual QList<ManagedPendingRequest> pendingRequests() const = 0;
    virtual bool startPending() const = 0;
    virtual bool isShutDown() const = 0;
    // The generation of the request the conversation is working on now.
    virtual quint64 requestGeneration() const = 0;
    // The texts of its messages in order, the first being the person's opening request.
    virtual QList<QString> messageTexts() const { return {}; }
    // The display name of the agent that answers it.
    virtual QString agentDisplayName() const { return {}; }
};

} // namespace varnel::project_builder_app
