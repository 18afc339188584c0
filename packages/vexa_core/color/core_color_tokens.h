#pragma once
// The catalogue of colour tokens: one compile-time constant per scheme slot, named after the slot
// (`CoreColorTokens::onSurfaceVariant` is "on-surface-variant"). Styles build their token colours on
// these, so they take their real colours from whichever scheme is in force.

#include "vexa_core/color/core_color.h"
#include "vexa_core/color/core_color_slot.h"
#include "vexa_core/color/core_color_token.h"

#include <optional>
#include <span>

namespace varnel::vexa_core {

class CoreColorScheme;

class CoreColorTokens {
public:
#define VARNEL_COLOR_TOKEN_CONSTANT(name, token, kind) \
    static constexpr CoreColorToken name{token, int(CoreColorSlot::name)};
    VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_TOKEN_CONSTANT)
#undef VARNEL_COLOR_TOKEN_CONSTANT

    // All 129 tokens in slot order.
    static std::span<const CoreColorToken> all();
    static const CoreColorToken& of(CoreColorSlot slot) { return all()[int(slot)]; }

    // The token's resolver: the scheme's colour for the token's slot, or nothing when the scheme
    // leaves it empty. An empty surface highlight follows the surface (see deriveSurfaceHighlight), as
    // long as the surface is resolved. A token whose slot index is out of range reads nothing.
    static std::optional<CoreColor> read(const CoreColorToken& token, const CoreColorScheme& scheme);
};

// The surface's highlight: its HSL lightness raised by 0.12 (at most 1.0), hue and saturation kept.
// The result is literal; its alpha comes from the surface's opacity factor, not its alpha byte.
CoreColor deriveSurfaceHighlight(const CoreColor& surface);

} // namespace varnel::vexa_core
