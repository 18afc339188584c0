/*
 * Resolves a stat tile from three sources: the variant's row gives the container's colours and
 * border width, the size's row gives padding, row gap and text styles, and the caller's style goes
 * over both. The container part stays in core types, while gaps and text styles become toolkit
 * values.
 */
#include "vexa_kit/display/stat_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/layout/gap_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

ResolvedStat resolveStat(const ThemeData& theme, const std::optional<vexa_core::CoreStatStyle>& callerStyle,
                         vexa_core::CoreStatVariant variant, vexa_core::CoreComponentSize size)
{
    using namespace vexa_core;
    using T = CoreColorTokens;
    const CoreStatStyle& variantRow = CoreStatStyle::variantDefaults(variant);
    const CoreStatStyle& sizeRow = resolveSizeRow(CoreStatStyle::defaultsBySize(), size);
    const CoreStatStyle chain = resolveStyleChain(CoreStatStyle{}, {std::nullopt, std::nullopt, callerStyle});

    ResolvedStat r;
    CoreOutlinedContainerStyle& container = r.containerStyle;
    // The variant row must set both colours and the border width, and the size row the padding:
    // they are dereferenced without a check, even when the caller gives a value.
    container.backgroundColor = chain.backgroundColor.value_or(*variantRow.backgroundColor);
    container.borderColor = chain.borderColor.value_or(*variantRow.borderColor);
    container.borderRadius = chain.borderRadius.value_or(CoreBorderRadius{16, 16, 16, 16});
    container.borderWidth = chain.borderWidth.value_or(*variantRow.borderWidth);
    container.padding = chain.padding.value_or(*sizeRow.padding);

    // The caller's gap style is merged over the size row's, or over an empty one when the row has
    // none.
    r.gap = resolveGap(theme, sizeRow.gapStyle.value_or(CoreGapStyle{}).merge(chain.gapStyle)).mainAxisExtent;
    // The gap between value and unit starts from 4 at every size, since no size row is consulted.
    r.unitGap = resolveGap(theme, CoreGapStyle{.size = 4}.merge(chain.valueGapStyle)).mainAxisExtent;

    // Returns the caller's colour if given, otherwise the fallback token, resolved in the theme's
    // scheme.
    const auto colour = [&](const std::optional<CoreColor>& given, const CoreColorToken& fallback) {
        return CoreColorToToolkit::toValue(theme.colorScheme().resolve(given.value_or(CoreColor::fromToken(fallback))));
    };
    // The size row's style with the caller's over it, always in `inColour`.
    const auto text = [&](const std::optional<CoreTextStyle>& rowStyle, const std::optional<CoreTextStyle>& own,
                          const QColor& inColour) {
        return DisplayTextStyle{CoreTextStyleToToolkit::toValue(rowStyle.value_or(CoreTextStyle{}).merge(own), theme, inColour)};
    };
    r.labelStyle = text(sizeRow.labelStyle, chain.labelStyle, colour(chain.labelColor, T::onSurfaceVariant));
    r.valueStyle = text(sizeRow.valueStyle, chain.valueStyle, colour(chain.valueColor, T::onSurface));
    // The placeholder shares the value's text style but not its colour: passing nullopt keeps the
    // caller's valueColor out of it.
    r.placeholderStyle = text(sizeRow.valueStyle, chain.valueStyle, colour(std::nullopt, T::onSurfaceVariant));
    r.unitStyle = text(sizeRow.unitStyle, chain.unitStyle, colour(chain.unitColor, T::onSurfaceVariant));
    r.captionStyle = text(sizeRow.captionStyle, chain.captionStyle, colour(chain.captionColor, T::onSurfaceSubtle));
    return r;
}

} // namespace varnel::vexa_kit
