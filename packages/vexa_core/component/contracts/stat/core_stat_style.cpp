/*
 * Supplies the stat tile's defaults in two independent sets: padding, gap and text roles by size,
 * and fill and border by variant. The sets name no field in common, so neither overrides the other
 * when they are merged. Each is built on first use and returned by reference.
 */
#include "vexa_core/component/contracts/stat/core_stat_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreStatStyle, VARNEL_CORE_STAT_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;
using Token = CoreTextStyleToken;
using style_rows::token;

constexpr CoreColorToken statFilledFallback[] = {T::surface};

// Names only the text role, so colour and weight stay open for other layers.
CoreTextStyle role(const CoreTextStyleToken& token) { return CoreTextStyle{.role = token}; }

} // namespace

const std::map<CoreComponentSize, CoreStatStyle>& CoreStatStyle::defaultsBySize()
{
    // Building this map calls defaultUnitTextStyle(), whose own local static is then initialised
    // first, so the order is safe. That function must not read this map in return, or
    // initialisation would re-enter itself.
    static const std::map<CoreComponentSize, CoreStatStyle> rows{
            {CoreComponentSize::md,
             {.padding = CoreEdgeInsets(24, 20, 24, 20),
              .gapStyle = CoreGapStyle{.size = 10},
              .labelStyle = role(Token::bodyMedium),
              .valueStyle = role(Token::headlineLarge),
              .unitStyle = defaultUnitTextStyle(),
              .trendStyle = role(Token::labelMedium),
              .captionStyle = role(Token::bodySmall)}},
            {CoreComponentSize::sm,
             {.padding = CoreEdgeInsets(16, 14, 16, 14),
              .gapStyle = CoreGapStyle{.size = 4},
              .labelStyle = role(Token::bodySmall),
              .valueStyle = role(Token::titleLarge),
              .unitStyle = role(Token::labelXl),
              .trendStyle = role(Token::labelSmall),
              .captionStyle = role(Token::bodyXs)}},
    };
    return rows;
}

const CoreTextStyle& CoreStatStyle::defaultUnitTextStyle()
{
    // Keeps the role and changes only the weight, so the `md` unit differs from a plain
    // title-medium text; the `sm` unit uses its role unchanged.
    static const CoreTextStyle style = role(Token::titleMedium).copyWith({.fontWeight = 500});
    return style;
}

const CoreStatStyle& CoreStatStyle::variantDefaults(CoreStatVariant variant)
{
    static const CoreStatStyle outlined{
            .borderColor = token(T::outlineVariant), .borderWidth = 1, .backgroundColor = token(T::surface)};
    // The border is given as transparent with width 0 instead of being left out, so that merging
    // this row over an outlined one replaces both border fields.
    static const CoreStatStyle filled{.borderColor = style_rows::transparent,
                                      .borderWidth = 0,
                                      .backgroundColor = token(T::surfaceContainerLow, 1, statFilledFallback)};
    // Any value other than `filled` gets the outlined row.
    return variant == CoreStatVariant::filled ? filled : outlined;
}

} // namespace varnel::vexa_core
