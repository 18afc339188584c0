/*
 * Turns a scroll offset and its extent into a whole percentage; offset 50 of extent 200 gives 25.
 */
#include "vexa_core/component/contracts/scrollbar/scrollbar_percent.h"

#include "base/number_text.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_core {

int scrollbarPercentOfAxis(double offset, double extent)
{
    // Leaving early keeps 0 / 0 and other NaN quotients out of the clamp and the conversion to
    // int.
    if (!std::isfinite(extent) || extent <= 0 || !std::isfinite(offset))
        return 0;
    return int(varnel::roundHalfAwayFromZero(std::clamp(offset / extent, 0.0, 1.0) * 100));
}

} // namespace varnel::vexa_core
