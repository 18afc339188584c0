/*
 * Builds the look by resolving the warning and error core tokens against the given theme, so both
 * colours follow that theme and nothing is kept between calls.
 */
#include "renewal_app/knowledge/publication/knowledge_publication_style.h"

#include "ui/agent/varnel_agent_text.h"
#include "vexa_core/color/core_color_tokens.h"

namespace varnel::renewal_app {

KnowledgePublicationLook resolveKnowledgePublication(const vexa_kit::ThemeData& theme)
{
    using vexa_core::CoreColor;
    using vexa_core::CoreColorTokens;
    return {.internal = ui::varnelAgentColour(theme, CoreColor::fromToken(CoreColorTokens::warning)),
            .error = ui::varnelAgentColour(theme, CoreColor::fromToken(CoreColorTokens::error))};
}

} // namespace varnel::renewal_app
