/*
 * Derives the media data that content sees once something above has used up the padding.
 */
#include "vexa_kit/media/media_data.h"

#include <algorithm>

namespace varnel::vexa_kit {

MediaData MediaData::consumingPadding() const
{
    MediaData consumed = *this;
    consumed.padding = {};
    // View padding 30 with padding 24 leaves 6.
    consumed.viewPadding = {
            .left = std::max(0.0, viewPadding.left - padding.left),
            .top = std::max(0.0, viewPadding.top - padding.top),
            .right = std::max(0.0, viewPadding.right - padding.right),
            .bottom = std::max(0.0, viewPadding.bottom - padding.bottom),
    };
    return consumed;
}

} // namespace varnel::vexa_kit
