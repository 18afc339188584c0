/*
 * Maps each badge tone to a set of colour tokens and picks from that set the colours a badge shows
 * at rest. `of` returns a shared row, and `restingStyleFor` turns it into a partial badge style
 * that sets colours only, so it can be layered over the size and form rows without disturbing
 * their measures.
 */
#include "vexa_core/component/contracts/badge/core_badge_tone_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreBadgeToneStyle, VARNEL_CORE_BADGE_TONE_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;
using style_rows::token;

// A status tone: every colour follows one naming pattern, and the accent is the tone's own colour.
CoreBadgeToneStyle statusTone(const CoreColorToken& base, const CoreColorToken& onBase, const CoreColorToken& container,
                              const CoreColorToken& onContainer)
{
    // For info this gives a fill, outline, accent and dot of `info`, content of `onInfo` on the
    // fill, and `onInfoContainer` both on the container and as the outlined text.
    return CoreBadgeToneStyle{
            .fillColor = token(base),
            .onFillColor = token(onBase),
            .containerColor = token(container),
            .onContainerColor = token(onContainer),
            .outlineColor = token(base),
            .outlineTextColor = token(onContainer),
            .accentColor = token(base),
            .dotColor = token(base),
    };
}

} // namespace

const CoreBadgeToneStyle& CoreBadgeToneStyle::of(CoreBadgeTone tone)
{
    // Rows are indexed by the tone's numeric value and must follow the enum's order: neutral,
    // primary, info, success, warning, destructive. Neutral and primary are written out because
    // their outlined text breaks the status pattern, and they leave `accentColor` unset, so a
    // reader of that field has to handle its absence. Destructive takes the `error` tokens.
    static const std::array<CoreBadgeToneStyle, 6> rows{{
            {.fillColor = token(T::surfaceContainerHighest),
             .onFillColor = token(T::onSurfaceVariant),
             .containerColor = token(T::surfaceContainerHigh),
             .onContainerColor = token(T::onSurfaceVariant),
             .outlineColor = token(T::outline),
             .outlineTextColor = token(T::onSurface),
             .dotColor = token(T::outline)},
            {.fillColor = token(T::primary),
             .onFillColor = token(T::onPrimary),
             .containerColor = token(T::primaryContainer),
             .onContainerColor = token(T::onPrimaryContainer),
             .outlineColor = token(T::primary),
             .outlineTextColor = token(T::primaryText),
             .dotColor = token(T::primary)},
            statusTone(T::info, T::onInfo, T::infoContainer, T::onInfoContainer),
            statusTone(T::success, T::onSuccess, T::successContainer, T::onSuccessContainer),
            statusTone(T::warning, T::onWarning, T::warningContainer, T::onWarningContainer),
            statusTone(T::error, T::onError, T::errorContainer, T::onErrorContainer),
    }};
    return rows.at(std::size_t(tone));
}

CoreBadgeStyle CoreBadgeToneStyle::restingStyleFor(CoreBadgeForm form) const
{
    // A dot has no content to colour, so the foreground stays unset. Label and count share the
    // other branch, and a new form would fall into it too.
    if (form == CoreBadgeForm::dot)
        return CoreBadgeStyle{.backgroundColor = dotColor};
    return CoreBadgeStyle{.backgroundColor = containerColor, .foregroundColor = onContainerColor};
}

} // namespace varnel::vexa_core
