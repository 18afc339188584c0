/*
 * Gives each app bar variant its row of defaults, in one map built on the first call and returned
 * by reference. The rows are partial: `height`, `titleTextStyle` and `titlePadding` are in every
 * one, while the bar's own padding, background and spacings appear only where a variant needs
 * them.
 */
#include "vexa_core/component/contracts/app_bar/core_app_bar_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreAppBarStyle, VARNEL_CORE_APP_BAR_STYLE_FIELDS)

namespace {

// An omitted weight stays unset in the style, so only the dense row, which passes 600, sets one.
CoreTextStyle title(const CoreTextStyleToken& role, std::optional<int> weight = std::nullopt)
{
    return CoreTextStyle{.role = role, .fontWeight = weight, .color = style_rows::token(CoreColorTokens::onSurface)};
}

} // namespace

const std::map<CoreAppBarVariant, CoreAppBarStyle>& CoreAppBarStyle::defaultsByVariant()
{
    using V = CoreAppBarVariant;
    using Token = CoreTextStyleToken;
    using style_rows::symmetric;
    // Dense names an empty title padding on purpose: that is a set value, unlike the bar padding
    // that standard and medium leave out. A new variant needs a row here as well.
    static const std::map<V, CoreAppBarStyle> rows{
            {V::standard, {.height = 64, .titleTextStyle = title(Token::titleMedium), .titlePadding = symmetric(8, 0)}},
            {V::compact,
             {.padding = symmetric(16, 0), .height = 56, .titleTextStyle = title(Token::titleMedium),
              .titlePadding = symmetric(8, 0)}},
            {V::medium,
             {.height = 112, .titleTextStyle = title(Token::titleLarge), .titlePadding = CoreEdgeInsets(16, 0, 16, 12)}},
            {V::dense,
             {.backgroundColor = style_rows::token(CoreColorTokens::surfaceContainerLow),
              .padding = symmetric(16, 0),
              .spacing = 14,
              .actionSpacing = 8,
              .height = 48,
              .titleTextStyle = title(Token::labelLarge, 600),
              .titlePadding = CoreEdgeInsets()}},
            {V::prominent,
             {.padding = symmetric(4, 0), .height = 56, .titleTextStyle = title(Token::headlineSmall),
              .titlePadding = symmetric(16, 0)}},
    };
    return rows;
}

} // namespace varnel::vexa_core
