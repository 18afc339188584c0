/*
 * Builds the colour sets for selected and unselected chips from scheme tokens. Two shared constant
 * records are made on the first lookup, differing only in the four colours passed to the row
 * builder; the outlined, icon, surface and disabled colours are the same in both.
 */
#include "vexa_core/component/contracts/chip/core_chip_color_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreChipColorStyle, VARNEL_CORE_CHIP_COLOR_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;
using style_rows::token;

// Takes two pairs, each a background followed by the content colour drawn on it. All four have the
// same type, so a swapped pair compiles and shows only on screen.
CoreChipColorStyle row(const CoreColorToken& fill, const CoreColorToken& onFill, const CoreColorToken& container,
                       const CoreColorToken& onContainer)
{
    return CoreChipColorStyle{
            .fillColor = token(fill),
            .onFillColor = token(onFill),
            .containerColor = token(container),
            .onContainerColor = token(onContainer),
            .outlinedFillColor = style_rows::transparent,
            .outlinedContentColor = token(T::onSurface),
            .secondaryContentColor = token(T::onSurfaceVariant),
            .outlinedBorderColor = token(T::outlineVariant),
            .iconColor = token(T::onSurfaceVariant),
            .surfaceColor = token(T::surface),
            .disabledFillColor = token(T::disabledContainer),
            .disabledContentColor = token(T::disabledContent),
            .disabledBorderColor = token(T::disabledOutline),
    };
}

} // namespace

const CoreChipColorStyle& CoreChipColorStyle::of(CoreChipColor color)
{
    static const CoreChipColorStyle neutral =
            row(T::inverseSurface, T::inverseOnSurface, T::surfaceContainerHighest, T::onSurface);
    static const CoreChipColorStyle primary = row(T::primary, T::onPrimary, T::primaryContainer, T::onPrimaryContainer);
    // Only primary is tested for, so accent lands on neutral along with neutral itself. Giving
    // accent its own colours needs a third record and a branch here.
    return color == CoreChipColor::primary ? primary : neutral;
}

} // namespace varnel::vexa_core
