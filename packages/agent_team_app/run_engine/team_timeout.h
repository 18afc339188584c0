#pragma once
// A wait of the agent team that ran out of time; the work it waited for goes on without it.

#include "base/failures.h"

#include <QString>
#include <chrono>

namespace varnel::agent_team_app {

class TeamTimeout : public VarnelError {
public:
    TeamTimeout(std::chrono::milliseconds duration, QString message) : duration_(duration), message_(std::move(message)) {}

    std::chrono::milliseconds duration() const { return duration_; }
    const QString& message() const { return message_; }
    // "TimeoutException after 0:00:10.000000: " + message
    QString text() const override;

private:
    std::chrono::milliseconds duration_;
    QString message_;
};

} // namespace varnel::agent_team_app
