/*
 * Gives each elevation level its shadow layers from a table that is built on the first call and
 * shared by reference afterwards.
 */
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_elevation.h"

#include <array>

namespace varnel::vexa_core {

namespace {

constexpr CoreShadowLayer below(double blurRadius, double offsetY, double opacity, double spreadRadius)
{
    return CoreShadowLayer{.blurRadius = blurRadius, .inset = false, .offsetX = 0, .offsetY = offsetY,
                           .opacity = opacity, .spreadRadius = spreadRadius};
}

} // namespace

const CoreShadowLayers& elevationShadowLayers(CoreOutlinedContainerElevation elevation)
{
    // Indexed by the enum's value, so rows follow the enum's order; `medium` is index 2, one layer
    // with blur 24.
    static const std::array<CoreShadowLayers, 4> presets{{
            {},
            {below(4, 2, 0.05, -1), below(2, 1, 0.03, 0)},
            {below(24, 8, 0.1, 0)},
            {below(40, 16, 0.125, 0)},
    }};
    return presets.at(std::size_t(elevation));
}

} // namespace varnel::vexa_core
