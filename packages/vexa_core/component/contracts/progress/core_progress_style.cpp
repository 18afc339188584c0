/*
 * Supplies a progress bar's defaults as partial records: a size sets only the height and a tone
 * only the fill colour, so neither overrides the other when merged. The tables are built on first
 * use and shared by reference.
 */
#include "vexa_core/component/contracts/progress/core_progress_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreProgressStyle, VARNEL_CORE_PROGRESS_STYLE_FIELDS)

const CoreProgressStyle& CoreProgressStyle::sizeDefaults(CoreProgressSize size)
{
    // Rows follow the order of CoreProgressSize: `md` is index 3 and gives height 8.
    static const std::array<CoreProgressStyle, 6> rows{{
            {.height = 2}, {.height = 4}, {.height = 6}, {.height = 8}, {.height = 12}, {.height = 16},
    }};
    return rows.at(std::size_t(size));
}

const CoreProgressStyle& CoreProgressStyle::toneDefaults(CoreProgressTone tone)
{
    using T = CoreColorTokens;
    using style_rows::token;
    // Rows follow CoreProgressTone; its last value, `destructive`, takes the `error` token.
    static const std::array<CoreProgressStyle, 4> rows{{
            {.fillColor = token(T::primary)},
            {.fillColor = token(T::success)},
            {.fillColor = token(T::warning)},
            {.fillColor = token(T::error)},
    }};
    return rows.at(std::size_t(tone));
}

const CoreTextStyle& CoreProgressStyle::defaultValueLabelStyle()
{
    static const CoreTextStyle style =
            CoreTextStyle{.role = CoreTextStyleToken::labelMedium, .color = style_rows::token(CoreColorTokens::onSurfaceVariant)}
                    .copyWith({.fontWeight = 400});
    return style;
}

} // namespace varnel::vexa_core
