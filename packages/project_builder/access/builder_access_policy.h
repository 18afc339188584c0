#pragma once
// Whether the workspace chat may do local work and reach the hosted model right now. The app supplies
// both predicates and they are read afresh on every question, so a refusal never outlives its cause.

#include <functional>

namespace varnel::project_builder {

struct BuilderAccessPolicy {
    std::function<bool()> local;
    std::function<bool()> server;

    // The server predicate's current value; a policy without one allows nothing.
    bool allowsRemote() const;
    // Returns when remote use is allowed, else raises IdeAiFailure(offline).
    void requireAi() const;
};

} // namespace varnel::project_builder
