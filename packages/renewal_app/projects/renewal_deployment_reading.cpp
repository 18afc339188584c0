/*
 * Decides from an observation and a given time whether a project counts as live.
 */
#include "renewal_app/projects/renewal_deployment_reading.h"

namespace varnel::renewal_app {

bool isRenewalProjectLive(const std::optional<RenewalReleaseObservation>& production, Timestamp now)
{
    if (!production || !production->healthy || production->observedAt > now)
        return false;
    // An observation exactly 30 seconds old still counts.
    return now - production->observedAt <= std::chrono::microseconds(30'000'000);
}

} // namespace varnel::renewal_app
