/*
 * Equality, hashing, copying and throwing for an error hierarchy that is handled through its base:
 * operator== settles the dynamic type, then leaves the fields to the virtual equals.
 */
#include "core/contract/agent_request_error.h"

#include <typeinfo>

namespace varnel::core {

AgentRequestError::AgentRequestError(AgentRequestErrorCode code, QString message)
    : code_(code), message_(std::move(message)) {}

QString AgentRequestError::text() const
{
    return QStringLiteral("AgentRequestError(") + enumName(code_) + QStringLiteral(": ") + message_ + QLatin1Char(')');
}

bool AgentRequestError::operator==(const AgentRequestError& other) const
{
    // The type check runs first, so an override of equals may cast other to its own class.
    return typeid(*this) == typeid(other) && equals(other);
}

bool AgentRequestError::equals(const AgentRequestError& other) const
{
    return code_ == other.code_ && message_ == other.message_;
}

size_t AgentRequestError::hash(size_t seed) const { return qHashMulti(seed, int(code_), message_); }

// A throw copies the static type of *this, so each subclass needs its own override to avoid being
// sliced.
void AgentRequestError::raise() const { throw *this; }

std::shared_ptr<const AgentRequestError> AgentRequestError::clone() const
{
    return std::make_shared<AgentRequestError>(*this);
}

} // namespace varnel::core
