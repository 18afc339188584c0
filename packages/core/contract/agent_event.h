#pragma once
// What an agent session emits: pieces of the answer, the end of a turn, the loss of the model, and
// requests that the host must settle.

#include "core/contract/command_requested.h"
#include "core/contract/file_edit_requested.h"
#include "core/contract/file_read_requested.h"
#include "core/contract/permission_requested.h"

#include <QString>
#include <memory>
#include <variant>

namespace varnel::core {

struct MessageDelta {
    // A piece of the agent's answer.
    QString text;
    // The step that produced it.
    QString id;
    bool operator==(const MessageDelta&) const = default;
};

// The agent finished the turn.
struct TurnEnded {
    bool operator==(const TurnEnded&) const = default;
};

// The session can no longer talk to the model; the turn is abandoned.
struct TransportClosed {
    bool operator==(const TransportClosed&) const = default;
};

using AgentEvent = std::variant<MessageDelta, TurnEnded, TransportClosed, std::shared_ptr<FileReadRequested>,
                                std::shared_ptr<FileEditRequested>, std::shared_ptr<CommandRequested>,
                                std::shared_ptr<PermissionRequested>>;

} // namespace varnel::core
