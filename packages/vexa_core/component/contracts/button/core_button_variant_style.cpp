/*
 * Holds the built-in colour table for buttons and answers lookups into it. The first call of the
 * lookup builds the ten rows, and later calls read the same table, so callers share constant rows
 * instead of making their own. Most colours are written as scheme tokens rather than fixed values.
 * A field that a row leaves out stays absent, which callers can tell apart from a field set to a
 * transparent colour.
 */
#include "vexa_core/component/contracts/button/core_button_variant_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_VALUE_DEFINE(CoreButtonVariantStyle, VARNEL_CORE_BUTTON_VARIANT_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;

using style_rows::token;

// A default-constructed colour, not a scheme token. Assigning it still makes an optional field
// present, so a background set to it does not count as absent and start a fallback.
constexpr CoreColor transparent;
// Shared by the secondary, tonal, outline and ghost rows. Their hover background equals their
// resting one, so the fill alone would show no change on hover.
constexpr CoreStateLayer softLayer{0.03, 0.08, 0.12};
// A scheme without the highest container tone fills menu buttons with the next one down.
constexpr std::array<CoreColorToken, 1> highestFallback{T::surfaceContainerHigh};

std::array<CoreButtonVariantStyle, 10> buildRows()
{
    const CoreColor disabledContent = token(T::disabledContent);
    // The fill keeps one token and changes only the second argument, 0 at rest and 1 on hover and
    // focus. This row and its menubar copy are the only ones that set icon colours and switch on
    // the selected and focused states.
    const CoreButtonVariantStyle menu{
            .backgroundColor = token(T::surfaceContainerHighest, 0, highestFallback),
            .foregroundColor = token(T::onSurface),
            .iconColor = token(T::onSurface),
            .hoverBackgroundColor = token(T::surfaceContainerHighest, 1, highestFallback),
            .hoverForegroundColor = token(T::onSurface),
            .hoverIconColor = token(T::onSurface),
            .disabledBackgroundColor = transparent,
            .disabledForegroundColor = disabledContent,
            .selectedBackgroundColor = token(T::primary),
            .selectedForegroundColor = token(T::onPrimary),
            .focusedBackgroundColor = token(T::surfaceContainerHighest, 1, highestFallback),
            .usesSelectedState = true,
            .usesFocusedState = true,
    };
    // Starts as a full copy, so a change to the menu row reaches menubar too, except for the two
    // selected colours replaced below.
    CoreButtonVariantStyle menubar = menu;
    menubar.selectedBackgroundColor = token(T::surfaceContainerHigh);
    // Clears the copied onPrimary, which was paired with the primary fill. With the field absent,
    // the text colour can fall back as far as the row's foregroundColor, onSurface.
    menubar.selectedForegroundColor = std::nullopt;

    // Position is the key: each row must stand at its variant's place in CoreButtonVariant, so
    // primary is at index 0, menu at 7 and fixed at 9. A new variant needs a row at the same place
    // and a larger array size here and in the lookup. The destructive row sets its text colour for
    // hover and press as well, because its fill goes from the container tone to the error tones.
    return {{
            {.backgroundColor = token(T::primary),
             .foregroundColor = token(T::onPrimary),
             .hoverBackgroundColor = token(T::primaryHover),
             .pressedBackgroundColor = token(T::primaryPressed),
             .disabledBackgroundColor = token(T::disabledContainer),
             .disabledForegroundColor = disabledContent},
            {.backgroundColor = token(T::secondaryContainer),
             .foregroundColor = token(T::onSecondaryContainer),
             .hoverBackgroundColor = token(T::secondaryContainer),
             .stateLayer = softLayer,
             .disabledBackgroundColor = token(T::disabledContainer),
             .disabledForegroundColor = disabledContent},
            {.backgroundColor = token(T::primaryContainer),
             .foregroundColor = token(T::onPrimaryContainer),
             .hoverBackgroundColor = token(T::primaryContainer),
             .stateLayer = softLayer,
             .disabledBackgroundColor = token(T::disabledContainer),
             .disabledForegroundColor = disabledContent},
            {.backgroundColor = token(T::surface),
             .foregroundColor = token(T::onSurface),
             .borderColor = token(T::outlineVariant),
             .hoverBackgroundColor = token(T::surface),
             .hoverBorderColor = token(T::outlineVariant),
             .stateLayer = softLayer,
             .disabledBackgroundColor = token(T::outline, 0),
             .disabledForegroundColor = disabledContent,
             .disabledBorderColor = token(T::disabledOutline),
             .borderWidth = 1},
            {.backgroundColor = token(T::surfaceContainer, 0),
             .foregroundColor = token(T::onSurface),
             .hoverBackgroundColor = token(T::surfaceContainer, 0),
             .stateLayer = softLayer,
             .disabledBackgroundColor = token(T::surfaceContainer, 0),
             .disabledForegroundColor = disabledContent},
            {.backgroundColor = transparent,
             .foregroundColor = token(T::onSurfaceVariant),
             .hoverBackgroundColor = transparent,
             .hoverForegroundColor = token(T::onSurface),
             .disabledBackgroundColor = transparent,
             .disabledForegroundColor = disabledContent,
             .horizontalPadding = 0},
            {.backgroundColor = token(T::errorContainer),
             .foregroundColor = token(T::onErrorContainer),
             .hoverBackgroundColor = token(T::error),
             .hoverForegroundColor = token(T::onError),
             .pressedBackgroundColor = token(T::errorPressed),
             .pressedForegroundColor = token(T::onError),
             .disabledBackgroundColor = token(T::disabledContainer),
             .disabledForegroundColor = disabledContent},
            menu,
            menubar,
            {.backgroundColor = transparent,
             .foregroundColor = token(T::onSurface),
             .hoverBackgroundColor = transparent,
             .disabledBackgroundColor = transparent,
             .disabledForegroundColor = disabledContent},
    }};
}

} // namespace

// The reference points into a function-local static, so it stays valid after the call and must not
// be treated as a private copy.
const CoreButtonVariantStyle& CoreButtonVariantStyle::of(CoreButtonVariant variant)
{
    static const std::array<CoreButtonVariantStyle, 10> rows = buildRows();
    // The checked access throws std::out_of_range for a value beyond the last row instead of
    // reading past the table.
    return rows.at(std::size_t(variant));
}

} // namespace varnel::vexa_core
