/*
 * Holds the token array in slot order and resolves tokens against a scheme, deriving the surface
 * highlight when its slot is empty.
 */
#include "vexa_core/color/core_color_tokens.h"

#include "vexa_core/color/core_color_conversion.h"
#include "vexa_core/color/core_color_scheme.h"

#include <algorithm>
#include <array>

namespace varnel::vexa_core {

namespace {

// Static storage keeps the span from all() valid for the whole run.
constexpr std::array<CoreColorToken, kCoreColorSlotCount> kTokens = {
#define VARNEL_COLOR_TOKEN_ENTRY(name, token, kind) CoreColorTokens::name,
    VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_TOKEN_ENTRY)
#undef VARNEL_COLOR_TOKEN_ENTRY
};

} // namespace

std::span<const CoreColorToken> CoreColorTokens::all() { return kTokens; }

std::optional<CoreColor> CoreColorTokens::read(const CoreColorToken& token, const CoreColorScheme& scheme)
{
    // Must precede the cast and lookup, since a token can be built with any int.
    if (token.slot() < 0 || token.slot() >= kCoreColorSlotCount)
        return std::nullopt;
    const auto slot = CoreColorSlot(token.slot());
    const auto& color = scheme.slot(slot);
    if (color || slot != CoreColorSlot::surfaceHighlight)
        return color;
    const auto& surface = scheme.surface();
    // The HSL conversion needs real channels, which an unresolved token colour lacks.
    if (!surface || !surface->isResolved())
        return std::nullopt;
    return deriveSurfaceHighlight(*surface);
}

CoreColor deriveSurfaceHighlight(const CoreColor& surface)
{
    const HSLComponents hsl = CoreColorConversion::colorToHSL(surface);
    // Lightness 0.40 becomes 0.52, while 0.95 stops at 1.0.
    return CoreColorConversion::fromHSL(hsl.hue, hsl.saturation, std::min(hsl.lightness + 0.12, 1.0), hsl.alpha);
}

} // namespace varnel::vexa_core
