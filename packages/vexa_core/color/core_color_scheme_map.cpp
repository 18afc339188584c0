/*
 * Writes a colour scheme out as an ordered list of token names with hex values, and blends two
 * schemes slot by slot. toMap walks kMapOrder first and then the category colours, so the order of
 * the output is set here and not by slot index: primary leads although surface is slot 0. Empty
 * slots leave no entry, so the length of the map depends on the scheme.
 */
#include "vexa_core/color/core_color_scheme.h"

#include "vexa_core/color/core_category_color.h"
#include "vexa_core/color/core_color_tokens.h"

namespace varnel::vexa_core {

namespace {

// The colour map's order before the category block. The fixed tones of the three accents and the
// primary text colours are not part of the map.
constexpr CoreColorSlot kMapOrder[] = {
    CoreColorSlot::primary,
    CoreColorSlot::onPrimary,
    CoreColorSlot::primaryContainer,
    CoreColorSlot::onPrimaryContainer,
    CoreColorSlot::secondary,
    CoreColorSlot::onSecondary,
    CoreColorSlot::secondaryContainer,
    CoreColorSlot::onSecondaryContainer,
    CoreColorSlot::tertiary,
    CoreColorSlot::onTertiary,
    CoreColorSlot::tertiaryContainer,
    CoreColorSlot::onTertiaryContainer,
    CoreColorSlot::error,
    CoreColorSlot::onError,
    CoreColorSlot::errorContainer,
    CoreColorSlot::onErrorContainer,
    CoreColorSlot::errorStrong,
    CoreColorSlot::focusRing,
    CoreColorSlot::primaryHover,
    CoreColorSlot::primaryPressed,
    CoreColorSlot::secondaryHover,
    CoreColorSlot::secondaryPressed,
    CoreColorSlot::errorPressed,
    CoreColorSlot::success,
    CoreColorSlot::onSuccess,
    CoreColorSlot::successContainer,
    CoreColorSlot::onSuccessContainer,
    CoreColorSlot::warning,
    CoreColorSlot::onWarning,
    CoreColorSlot::warningContainer,
    CoreColorSlot::onWarningContainer,
    CoreColorSlot::info,
    CoreColorSlot::onInfo,
    CoreColorSlot::infoContainer,
    CoreColorSlot::onInfoContainer,
    CoreColorSlot::errorIcon,
    CoreColorSlot::successIcon,
    CoreColorSlot::warningIcon,
    CoreColorSlot::infoIcon,
    CoreColorSlot::surface,
    CoreColorSlot::onSurface,
    CoreColorSlot::onSurfaceVariant,
    CoreColorSlot::placeholder,
    CoreColorSlot::link,
    CoreColorSlot::onSurfaceSubtle,
    CoreColorSlot::surfaceRaised,
    CoreColorSlot::surfaceTint,
    CoreColorSlot::surfaceDim,
    CoreColorSlot::surfaceBright,
    CoreColorSlot::surfaceContainerLowest,
    CoreColorSlot::surfaceContainerLow,
    CoreColorSlot::surfaceContainer,
    CoreColorSlot::surfaceContainerHigh,
    CoreColorSlot::surfaceContainerHighest,
    CoreColorSlot::outline,
    CoreColorSlot::outlineVariant,
    CoreColorSlot::outlineSubtle,
    CoreColorSlot::inverseSurface,
    CoreColorSlot::inverseOnSurface,
    CoreColorSlot::inversePrimary,
    CoreColorSlot::shadow,
    CoreColorSlot::surfaceHighlight,
    CoreColorSlot::scrim,
    CoreColorSlot::disabledContent,
    CoreColorSlot::disabledContainer,
    CoreColorSlot::disabledOutline,
    CoreColorSlot::syntaxKeyword,
    CoreColorSlot::syntaxType,
    CoreColorSlot::syntaxFunction,
    CoreColorSlot::syntaxString,
};

// A colour held by one side only comes back whole at every t, even at t = 0 when it is `a` that is
// empty. Two empty sides give an empty result through the first test.
std::optional<CoreColor> lerpNullable(const std::optional<CoreColor>& a, const std::optional<CoreColor>& b, double t)
{
    if (!a)
        return b;
    if (!b)
        return a;
    // Both optionals are known to be filled by now, which is what makes the dereferences valid.
    return CoreColor::lerp(*a, *b, t);
}

} // namespace

CoreColorMap CoreColorScheme::toMap() const
{
    CoreColorMap map;
    for (const CoreColorSlot slot : kMapOrder) {
        // Reads the raw slot and not CoreColorTokens::read, so an empty surfaceHighlight is left
        // out and its derived colour never shows up in the map.
        if (const auto& color = this->slot(slot))
            map.append({CoreColorTokens::of(slot).name(), color->toHex()});
    }
    // The casts from loop counter to enum need both category enums to number their values from 0
    // without gaps. The inner loop keeps the slots of one category together.
    for (int c = 0; c < varnel::enumCount<CoreCategoryColor>(); ++c) {
        for (int s = 0; s < varnel::enumCount<CoreCategorySlot>(); ++s) {
            const CoreColorToken& token = tokenOf(CoreCategoryColor(c), CoreCategorySlot(s));
            // read adds a fallback for surfaceHighlight alone, so a category token yields just
            // what its slot holds.
            if (const auto color = CoreColorTokens::read(token, *this))
                map.append({token.name(), color->toHex()});
        }
    }
    return map;
}

CoreColorScheme CoreColorScheme::lerp(const CoreColorScheme& a, const CoreColorScheme& b, double t)
{
    // The same t applies to each pair that zipSlots hands to the callback.
    return zipSlots(a, b, [t](const auto& x, const auto& y) { return lerpNullable(x, y, t); });
}

} // namespace varnel::vexa_core
