#pragma once
// Whatever clip mode a component asks for, the kit clips with a hard edge: Qt Quick's `Item.clip`,
// which cuts at the item's rectangle without anti-aliasing.

#include "vexa_core/util/core_clip_mode.h"

namespace varnel::vexa_kit {

struct CoreClipModeToToolkit {
    // The value for `Item.clip`.
    static bool toValue(vexa_core::CoreClipMode mode);
};

} // namespace varnel::vexa_kit
