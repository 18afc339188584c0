/*
 * Keeps one row of icon, title and note colours per step status and looks the row up by the
 * status's numeric value.
 */
#include "vexa_core/component/contracts/step_item/core_step_item_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreStepItemStyle, VARNEL_CORE_STEP_ITEM_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;
using style_rows::token;

CoreStepItemStyle statusRow(const CoreColorToken& icon, const CoreColorToken& title, const CoreColorToken& note)
{
    // Sets colours alone; height, padding and gap are not part of a status row.
    return CoreStepItemStyle{
            .iconStyle = CoreIconStyle{.color = token(icon)},
            .titleStyle = CoreTextStyle{.color = token(title)},
            .noteStyle = CoreTextStyle{.color = token(note)},
    };
}

} // namespace

const CoreStepItemStyle& CoreStepItemStyle::statusDefaults(CoreStepStatus status)
{
    // Row order must match the enumerator order of CoreStepStatus: value 3, for example, picks the
    // error icon with the onErrorContainer note.
    static const std::array<CoreStepItemStyle, 4> rows{{
            statusRow(T::success, T::onSurface, T::onSurfaceSubtle),
            statusRow(T::primary, T::onSurface, T::onSurfaceSubtle),
            statusRow(T::onSurfaceSubtle, T::onSurfaceVariant, T::onSurfaceSubtle),
            statusRow(T::error, T::onSurface, T::onErrorContainer),
    }};
    // at() checks the index, so a value past the fourth row throws std::out_of_range instead of
    // reading beyond the array.
    return rows.at(std::size_t(status));
}

} // namespace varnel::vexa_core
