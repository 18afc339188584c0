/*
 * Decides from the recorded findings of one check whether a run may start.
 */
#include "store_screenshots_app/setup/store_screenshots_readiness.h"

namespace varnel::store_screenshots_app {

bool StoreScreenshotsReadiness::canStart() const
{
    if (!executable || problem || !inventory || !missingSteps.isEmpty())
        return false;
    // `FigmaMcpFailed` passes here, as does an absent status.
    return !mcpStatus
        || !(std::holds_alternative<FigmaMcpNeedsLogin>(*mcpStatus) || std::holds_alternative<FigmaMcpMissing>(*mcpStatus));
}

} // namespace varnel::store_screenshots_app
