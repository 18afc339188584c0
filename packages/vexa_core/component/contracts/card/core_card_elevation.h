#pragma once
// How far a card stands off its background. The card draws on an outlined container, whose elevation
// presets the levels map onto in order.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_elevation.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCardElevation, none, low, medium, high)

// `none` stays none; the three levels become `soft`, `medium` and `strong`.
constexpr CoreOutlinedContainerElevation outlinedContainerElevation(CoreCardElevation elevation)
{
    return CoreOutlinedContainerElevation(int(elevation));
}

} // namespace varnel::vexa_core
