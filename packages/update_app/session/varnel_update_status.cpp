/*
 * Computes the finished share of a download: 5242880 of 10485760 bytes gives 0.5, and 20 of 10 is
 * held at 1.0.
 */
#include "update_app/session/varnel_update_status.h"

#include <algorithm>

namespace varnel::update_app {

std::optional<double> VarnelUpdateDownloading::fraction() const
{
    if (totalBytes <= 0)
        return std::nullopt;
    return std::clamp(double(receivedBytes) / double(totalBytes), 0.0, 1.0);
}

} // namespace varnel::update_app
