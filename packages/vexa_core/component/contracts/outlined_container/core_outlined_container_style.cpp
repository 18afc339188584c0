/*
 * Implements how outlined container styles combine and what shadow they yield. Merging and copying
 * both treat the gradient and its clear flag as a pair, so a surface turned flat stays flat until
 * a gradient is merged on.
 */
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreOutlinedContainerStyle, VARNEL_CORE_OUTLINED_CONTAINER_STYLE_FIELDS)
VARNEL_STYLE_DEFINE_MERGE_FIELDS(CoreOutlinedContainerStyle, VARNEL_CORE_OUTLINED_CONTAINER_STYLE_FIELDS)

CoreOutlinedContainerStyle CoreOutlinedContainerStyle::merge(const CoreOutlinedContainerStyle& other) const
{
    CoreOutlinedContainerStyle result = mergeFields(other);
    // The flag beats a gradient carried by the same record.
    if (other.clearBackgroundGradient) {
        result.backgroundGradient.reset();
        result.clearBackgroundGradient = true;
    } else if (other.backgroundGradient) {
        result.clearBackgroundGradient = false;
    } else {
        // `other` says nothing about the gradient, so the receiver's flag stays: a flat fill
        // survives merging a record that only sets padding.
        result.clearBackgroundGradient = clearBackgroundGradient;
    }
    return result;
}

CoreOutlinedContainerStyle CoreOutlinedContainerStyle::copyWith(const Changes& changes) const
{
    CoreOutlinedContainerStyle result = *this;
    if (changes.backgroundColor)
        result.backgroundColor = changes.backgroundColor;
    // False lowers the flag but brings back no gradient that was dropped earlier.
    if (changes.clearBackgroundGradient) {
        result.clearBackgroundGradient = *changes.clearBackgroundGradient;
        if (result.clearBackgroundGradient)
            result.backgroundGradient.reset();
    }
    if (changes.borderColor)
        result.borderColor = changes.borderColor;
    if (changes.surfaceOpacity)
        result.surfaceOpacity = changes.surfaceOpacity;
    if (changes.width)
        result.width = changes.width;
    if (changes.height)
        result.height = changes.height;
    return result;
}

CoreOutlinedContainerStyle CoreOutlinedContainerStyle::withSolidFill(const CoreColor& color) const
{
    return copyWith({.backgroundColor = color, .clearBackgroundGradient = true});
}

std::optional<CoreShadowLayers> CoreOutlinedContainerStyle::shadowLayers() const
{
    // Tested for presence, not content, so an explicit empty list suppresses the elevation's
    // preset.
    if (boxShadow)
        return boxShadow;
    const CoreShadowLayers& preset = elevationShadowLayers(elevation.value_or(CoreOutlinedContainerElevation::none));
    // An empty preset becomes absent, which callers can tell from an explicit empty list.
    return preset.isEmpty() ? std::nullopt : std::optional(preset);
}

} // namespace varnel::vexa_core
