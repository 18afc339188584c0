/*
 * A missing or false server predicate refuses remote use, and requireAi raises that refusal as an
 * exception.
 */
#include "project_builder/access/builder_access_policy.h"

#include "core/contract/ide_ai_failure.h"

namespace varnel::project_builder {

bool BuilderAccessPolicy::allowsRemote() const
{
    // Calling an empty std::function would throw std::bad_function_call, so it is tested first.
    return server && server();
}

void BuilderAccessPolicy::requireAi() const
{
    if (!allowsRemote())
        throw core::IdeAiFailure(core::IdeAiFailureKind::offline);
}

} // namespace varnel::project_builder
