/*
 * Turns a banner's variant, emphasis and optional style into colours, text styles and measures for
 * one theme. A fixed table gives the tone row; the style can replace the background, minimum
 * height, padding, corner radius and title gap, while icon and text colours come from the row. The
 * table holds colours as tokens, which are resolved against the theme's scheme, except in the
 * action styles, which pass them on as tokens.
 */
#include "vexa_kit/layout_surface/banner_resolver.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/layout/gap_style.h"
#include "vexa_kit/surface/injected_cast.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

#include <array>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

using T = CoreColorTokens;

constexpr std::array<CoreColorToken, 1> bannerDescriptionFallback{T::onSurface};

constexpr CoreColor bannerToken(const CoreColorToken& token)
{
    return CoreColor::fromToken(token);
}

// Icon and title share one colour, while the description takes onSurfaceVariant in every tone,
// with onSurface as its fallback. The empty last field leaves the focus outline unset.
CoreBannerVariantStyle weakRow(const CoreColorToken& background, const CoreColorToken& onContainer)
{
    return {bannerToken(background), bannerToken(onContainer), bannerToken(onContainer),
            CoreColor::fromToken(T::onSurfaceVariant, 1.0, bannerDescriptionFallback), std::nullopt};
}

// Icon, title and description all share the `on` colour, and the focus outline gets only its gap
// colour.
CoreBannerVariantStyle solidRow(const CoreColorToken& background, const CoreColorToken& on)
{
    return {bannerToken(background), bannerToken(on), bannerToken(on), bannerToken(on),
            CoreFocusOutlineStyle{.gapColor = bannerToken(T::surface)}};
}

} // namespace

const CoreBannerVariantStyle& CoreBannerVariantStyle::of(CoreBannerVariant variant, CoreBannerEmphasis emphasis)
{
    // Indexed by the numeric values of variant and emphasis, so rows must follow the variants'
    // order, with weak before solid; a value outside the table throws from `at`. Built once, so
    // the returned reference stays valid.
    static const std::array<std::array<CoreBannerVariantStyle, 2>, 5> rows{{
            {weakRow(T::surfaceContainerLow, T::onSurface), solidRow(T::primary, T::onPrimary)},
            {weakRow(T::infoContainer, T::onInfoContainer), solidRow(T::info, T::onInfo)},
            {weakRow(T::successContainer, T::onSuccessContainer), solidRow(T::success, T::onSuccess)},
            {weakRow(T::warningContainer, T::onWarningContainer), solidRow(T::warning, T::onWarning)},
            {weakRow(T::errorContainer, T::onErrorContainer), solidRow(T::error, T::onError)},
    }};
    return rows.at(size_t(variant)).at(size_t(emphasis));
}

QString bannerIconName(CoreBannerVariant variant)
{
    // Must keep the same variant order as the tone table.
    static const std::array<const char*, 5> names{"lucide:bell", "lucide:info", "lucide:circle-check",
                                                  "lucide:triangle-alert", "lucide:circle-x"};
    return QString::fromLatin1(names.at(size_t(variant)));
}

ResolvedBanner resolveBanner(const ThemeData& theme, int depth, bool rightToLeft,
                             const std::optional<CoreBannerStyle>& style, bool hasAction, CoreBannerVariant variant,
                             CoreBannerEmphasis emphasis)
{
    const CoreBannerStyle chain = resolveStyleChain(CoreBannerStyle{}, {std::nullopt, style});
    const CoreBannerVariantStyle& row = CoreBannerVariantStyle::of(variant, emphasis);
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();

    ResolvedBanner r;
    const QColor fill = toQt(chain.backgroundColor.value_or(row.background));
    // The glass is worked out from the unscaled fill and then scales that same fill, so it has to
    // come first.
    r.glass = resolveDisplayGlass(theme, depth, fill);
    r.background = r.glass.scaled(fill);
    r.castShadows = resolveInjectedCast(theme);

    r.iconName = bannerIconName(variant);
    r.iconSize = 16;
    r.iconColor = toQt(row.iconColor);
    r.titleStyle.style = CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = CoreTextStyleToken::labelLarge}, theme,
                                                         toQt(row.titleColor));
    r.descriptionStyle.style = CoreTextStyleToToolkit::toValue(CoreTextStyle{.role = CoreTextStyleToken::bodySmall},
                                                               theme, toQt(row.descriptionColor));

    CoreButtonStyle& action = r.actionStyle;
    action.stateLayer = CoreStateLayer{0.03, 0.08, 0.12};
    action.foregroundColor = row.titleColor;
    action.hoverForegroundColor = row.titleColor;
    action.focusOutlineStyle = row.focusOutline;
    // Copied after the shared fields are set through `action`, so the plain style differs only in
    // its padding. A field set on `action` after this would not reach it.
    r.plainActionStyle = action;
    r.plainActionStyle.padding = CoreEdgeInsets(8, 0, 8, 0);

    r.minHeight = chain.minHeight.value_or(72) * s;
    const ToolkitInsetsGeometry padding =
            CoreEdgeInsetsToToolkit::toGeometry(chain.padding.value_or(CoreEdgeInsets(16, 12, 16, 12)), geometry);
    QMarginsF margins = padding.margins;
    // Directional insets swap sides from right to left: left 20 and right 8 become 8 and 20, and a
    // scaling of 1.5 then makes them 12 and 30.
    if (padding.directional && rightToLeft)
        margins = QMarginsF(margins.right(), margins.top(), margins.left(), margins.bottom());
    r.padding = margins * s;
    const ToolkitBorderRadius radius =
            CoreBorderRadiusToToolkit::toValue(chain.borderRadius.value_or(CoreBorderRadius{}), geometry);
    // Filled by position, with bottom left before bottom right.
    r.borderRadius = {radius.topLeft * s, radius.topRight * s, radius.bottomLeft * s, radius.bottomRight * s};
    r.leadingGap = 12 * s;
    // At a scaling of 1.25 this is 15 with an action and 10 without.
    r.gap = (hasAction ? 12 : 8) * s;
    r.contentMinWidth = 240 * s;
    r.runSpacing = 8 * s;
    // The style's gap is merged over a size of 4, which stands when the style gives none.
    r.titleGap = resolveGap(theme, CoreGapStyle{.size = 4}.merge(chain.gapStyle)).mainAxisExtent;
    return r;
}

} // namespace varnel::vexa_kit
