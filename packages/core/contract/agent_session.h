#pragma once
// One conversation with a coding agent. Between its start and `dispose` it alternates between idle
// and one running turn. Every request it emits is eventually settled: by the host, or by the session
// itself on `cancel` (code refused) or `dispose` (code hostFailure).

#include "core/contract/agent_event.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

namespace varnel::core {

struct SessionRequest {
    // The provider to talk to, one that the runtime's describeProviders offered.
    QString providerId;
    bool operator==(const SessionRequest&) const = default;
};

struct UserTurn {
    // The person's message, possibly with reference blocks appended.
    QString text;
    QStringList attachments;
    bool operator==(const UserTurn&) const = default;
};

class AgentSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Completes when the turn is over (ended, transport closed, or cancelled). A send while a turn
    // runs, or after dispose, fails with a StateError.
    virtual QCoro::Task<void> send(UserTurn turn) = 0;
    // Stops the running turn and fails every unsettled request with code refused.
    virtual QCoro::Task<void> cancel() = 0;
    // Idempotent: stops the running turn, fails every unsettled request with code hostFailure, emits
    // TransportClosed once and then eventsClosed.
    virtual QCoro::Task<void> dispose() = 0;

signals:
    // Any number of listeners may follow; nothing is replayed to a late one.
    void eventEmitted(const varnel::core::AgentEvent& event);
    void eventsClosed();
};

} // namespace varnel::core
