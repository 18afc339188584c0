#pragma once
// The shadow presets of an outlined container, used when its style gives no explicit layers.

#include "base/enum_text.h"
#include "vexa_core/component/core_shadow_layer.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreOutlinedContainerElevation, none, soft, medium, strong)

// The layers a level stands for, all outside the box and straight below it; `none` has none.
const CoreShadowLayers& elevationShadowLayers(CoreOutlinedContainerElevation elevation);

} // namespace varnel::vexa_core
