#pragma once
// A request an agent makes of its host while it works. The host settles it exactly once, with a
// result or an AgentRequestError; later calls change nothing, so a session that fails its open
// requests on cancel or dispose never races a host that settles them at the same moment.
//
// Requests are shared objects (std::shared_ptr): the runtime awaits `outcome()` while the host holds
// the same request to settle it.

#include "base/completer.h"
#include "core/contract/agent_request_error.h"

#include <QCoroTask>
#include <QString>
#include <memory>

namespace varnel::core {

// The part of a request that does not depend on its result type, so a session can fail every open
// request whatever it asked for.
class AgentRequestBase {
public:
    explicit AgentRequestBase(QString requestId) : requestId_(std::move(requestId)) {}
    virtual ~AgentRequestBase() = default;
    AgentRequestBase(const AgentRequestBase&) = delete;
    AgentRequestBase& operator=(const AgentRequestBase&) = delete;

    // Unique within the session.
    const QString& requestId() const { return requestId_; }
    bool isSettled() const { return settled_; }
    // The error the request was failed with, kept by its own type; null unless failed.
    const std::shared_ptr<const AgentRequestError>& failure() const { return failure_; }

    // Settles with `error` unless the request is settled already.
    virtual void fail(const AgentRequestError& error);

protected:
    // Marks the request settled; false when it already was.
    bool claimSettlement();

private:
    virtual void deliverFailure(std::exception_ptr error) = 0;

    QString requestId_;
    bool settled_ = false;
    std::shared_ptr<const AgentRequestError> failure_;
};

template <class R>
class AgentRequest : public AgentRequestBase {
public:
    using Result = R;
    using AgentRequestBase::AgentRequestBase;

    // Settles with `result` unless the request is settled already.
    virtual void complete(R result)
    {
        if (claimSettlement())
            settlement_.complete(std::move(result));
    }

    // What the agent awaits: the result, or the AgentRequestError the request was failed with.
    QCoro::Task<R> outcome() const { return settlement_.future(); }

private:
    void deliverFailure(std::exception_ptr error) override { settlement_.fail(std::move(error)); }

    Completer<R> settlement_;
};

} // namespace varnel::core
