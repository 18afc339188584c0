/*
 * Resolves an empty state's measurements, colours and text from three sources: the caller's style,
 * the defaults of the variant and those of the tone. The variant supplies sizes, gaps and text
 * styles, the tone supplies the icon's colours, and a caller's value wins over both. Lengths set
 * directly here are multiplied by the theme's scaling, while gaps and text receive the theme
 * through their own resolvers.
 */
#include "vexa_kit/display/empty_state_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/layout/gap_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

ResolvedEmptyState resolveEmptyState(const ThemeData& theme, const std::optional<vexa_core::CoreEmptyStateStyle>& callerStyle,
                                     vexa_core::CoreEmptyStateTone tone, vexa_core::CoreEmptyStateVariant variant)
{
    using namespace vexa_core;
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const CoreEmptyStateStyle& row = CoreEmptyStateStyle::variantDefaults(variant);
    const CoreEmptyStateStyle& toneRow = CoreEmptyStateStyle::toneDefaults(tone);
    // Starts from an empty style so that variant defaults stay out of it; each field below can
    // then tell a caller's value from a missing one.
    const CoreEmptyStateStyle chain = resolveStyleChain(CoreEmptyStateStyle{}, {std::nullopt, std::nullopt, callerStyle});
    const auto resolveColour = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(theme.colorScheme().resolve(c)); };

    ResolvedEmptyState r;
    // Falls back from caller to variant to zero. Padding is taken whole from one source, not
    // combined side by side.
    r.padding = CoreEdgeInsetsToToolkit::toValue(chain.padding.value_or(row.padding.value_or(CoreEdgeInsets{})), geometry) * s;
    r.minHeight = chain.minHeight.value_or(row.minHeight.value_or(0)) * s;
    // Has no variant default: without a caller's value it is 400, which a scaling of 1.5 turns
    // into 600.
    r.maxWidth = chain.maxWidth.value_or(400) * s;
    // A missing icon style and one without a size both give an empty result, so either falls
    // through to the next source.
    const auto sizeOf = [](const std::optional<CoreIconStyle>& icon) {
        return icon ? icon->size : std::optional<double>();
    };
    r.iconSize = sizeOf(chain.iconStyle).value_or(sizeOf(row.iconStyle).value_or(0)) * s;
    r.iconContainerSize = chain.iconContainerSize.value_or(row.iconContainerSize.value_or(0)) * s;
    r.iconRadius = CoreBorderRadiusToToolkit::toValue(chain.iconBorderRadius.value_or(CoreBorderRadius{9999, 9999, 9999, 9999}),
                                                      geometry);
    const auto gap = [&](const std::optional<CoreGapStyle>& rowGap, const std::optional<CoreGapStyle>& own) {
        // Unlike padding, gap styles are merged, with the caller's laid over the variant's.
        return resolveGap(theme, rowGap.value_or(CoreGapStyle{}).merge(own)).mainAxisExtent;
    };
    r.iconGap = gap(row.iconGapStyle, chain.iconGapStyle);
    r.textGap = gap(row.titleGapStyle, chain.titleGapStyle);
    r.actionGap = gap(row.actionGapStyle, chain.actionGapStyle);

    const auto colourOf = [](const std::optional<CoreIconStyle>& icon) {
        return icon ? icon->color : std::optional<CoreColor>();
    };
    // The argument of value_or is evaluated even when the caller sets a colour, so every tone's
    // defaults must contain an icon style with a colour. The same holds for the icon background on
    // the next line.
    r.iconColor = resolveColour(colourOf(chain.iconStyle).value_or(*colourOf(toneRow.iconStyle)));
    r.iconBackgroundColor = resolveColour(chain.iconBackgroundColor.value_or(*toneRow.iconBackgroundColor));

    // A role's base colour, the row's style over it (its role wins), the caller's over that.
    const auto text = [&](const CoreTextStyleToken& role, const CoreColorToken& colour, const std::optional<CoreTextStyle>& rowStyle,
                          const std::optional<CoreTextStyle>& own) {
        const CoreTextStyle base{.role = role, .color = CoreColor::fromToken(colour)};
        return CoreTextStyleToToolkit::toValue(base.merge(rowStyle).merge(own), theme);
    };
    r.titleStyle.style = text(CoreTextStyleToken::titleMedium, CoreColorTokens::onSurface, row.titleStyle, chain.titleStyle);
    r.descriptionStyle.style =
            text(CoreTextStyleToken::bodyMedium, CoreColorTokens::onSurfaceVariant, row.descriptionStyle, chain.descriptionStyle);
    return r;
}

} // namespace varnel::vexa_kit
