#pragma once
// Every design-core semantic role as the semantics view presents it. Roles Qt can name get a
// semantics role; the others are expressed by flags, or by nothing at all.

#include "vexa_core/component/contracts/semantics/core_semantic_role.h"
#include "vexa_kit/convert/toolkit_semantic_role.h"

namespace varnel::vexa_kit {

struct CoreSemanticRoleToToolkit {
    static ToolkitSemanticRole toValue(vexa_core::CoreSemanticRole role);
};

} // namespace varnel::vexa_kit
