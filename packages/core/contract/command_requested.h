#pragma once
// An agent asks its host to run a command. No host of this system runs one (each such request is
// failed as unsupported), so the result only needs to describe a finished command.

#include "core/contract/agent_request.h"

#include <QStringList>

namespace varnel::core {

struct CommandResult {
    int exitCode = 0;
    QString output;
    bool operator==(const CommandResult&) const = default;
};

class CommandRequested : public AgentRequest<CommandResult> {
public:
    CommandRequested(QString requestId, QStringList arguments)
        : AgentRequest(std::move(requestId)), arguments_(std::move(arguments)) {}

    // The argument vector, program first.
    const QStringList& arguments() const { return arguments_; }

private:
    QStringList arguments_;
};

} // namespace varnel::core
