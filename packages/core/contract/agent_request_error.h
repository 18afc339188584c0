#pragma once
// How a host declines or fails an agent's request. The agent sees the code and the message; hosts
// may raise subclasses that carry more (the file gate's FileEditFailedError), so a request keeps
// the error it was failed with by its dynamic type.

#include "base/enum_text.h"
#include "base/failures.h"

#include <QHash>
#include <memory>

namespace varnel::core {

// refused: the host or the person declined, or the session is closing; unsupported: malformed or
// not handled by this host; hostFailure: the host tried and failed.
VARNEL_ENUM(AgentRequestErrorCode, refused, unsupported, hostFailure)

class AgentRequestError : public VarnelError {
public:
    AgentRequestError(AgentRequestErrorCode code, QString message);

    AgentRequestErrorCode code() const { return code_; }
    const QString& message() const { return message_; }
    // "AgentRequestError(<code name>: <message>)"
    QString text() const override;

    // Equal when of the same kind and equal by that kind's rule (code and message here).
    bool operator==(const AgentRequestError& other) const;
    virtual size_t hash(size_t seed = 0) const;

    // Throws this error as its own dynamic type.
    [[noreturn]] virtual void raise() const;
    virtual std::shared_ptr<const AgentRequestError> clone() const;

protected:
    virtual bool equals(const AgentRequestError& other) const;

private:
    AgentRequestErrorCode code_;
    QString message_;
};

inline size_t qHash(const AgentRequestError& error, size_t seed = 0) { return error.hash(seed); }

} // namespace varnel::core
