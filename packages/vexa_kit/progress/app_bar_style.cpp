/*
 * Turns a theme, a glass depth, a variant and the caller's optional style into the values an app
 * bar draws. Each measure comes from the caller, then the variant's row, then a fixed fallback,
 * and is scaled last. The glass flag then decides how the background's alpha is treated and
 * whether a group style exists. The two title functions are independent of that resolution and
 * share one visibility value.
 */
#include "vexa_kit/progress/app_bar_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/progress/toolbar_group_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

#include <algorithm>
#include <limits>

namespace varnel::vexa_kit {

using namespace vexa_core;

QVariant ResolvedAppBar::blurValue() const
{
    // An invalid QVariant, undefined in QML, means there is no surface token or the token has no
    // blur radius, which differs from a blur of 0.
    return surfaceToken && surfaceToken->blurRadius ? QVariant(*surfaceToken->blurRadius) : QVariant();
}

ResolvedAppBar resolveAppBar(const ThemeData& theme, int depth, const std::optional<CoreAppBarStyle>& style,
                             CoreAppBarVariant variant)
{
    // Only the caller's style enters the chain, so a field set in `chain` was asked for by the
    // caller; the background rule below depends on that distinction. The variant's values stay
    // apart in `row`.
    const CoreAppBarStyle chain = resolveStyleChain(CoreAppBarStyle{}, {std::nullopt, std::nullopt, style});
    const CoreAppBarStyle& row = CoreAppBarStyle::defaultsByVariant().at(variant);
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const double s = theme.scaling();
    const auto insets = [&](const CoreEdgeInsets& given) { return CoreEdgeInsetsToToolkit::toValue(given, geometry) * s; };

    ResolvedAppBar r;
    r.glass = functionalSurfaceIsGlass(theme);
    r.height = chain.height.value_or(row.height.value_or(0)) * s;
    r.padding = insets(chain.padding.value_or(row.padding.value_or(CoreEdgeInsets(8, 0, 8, 0))));
    r.spacing = chain.spacing.value_or(row.spacing.value_or(4)) * s;
    r.actionSpacing = chain.actionSpacing.value_or(row.actionSpacing.value_or(4)) * s;
    r.titlePadding = insets(chain.titlePadding.value_or(row.titlePadding.value_or(CoreEdgeInsets())));
    // The caller's title style is merged onto the variant's, so it can change part of it, while
    // the paddings are replaced as a whole.
    const CoreTextStyle title = row.titleTextStyle.value_or(CoreTextStyle{}).merge(chain.titleTextStyle);
    r.titleTextStyle.style = CoreTextStyleToToolkit::toValue(
            title, theme, title.color ? std::optional(CoreColorToToolkit::toValue(scheme.resolve(*title.color))) : std::nullopt);

    r.surfaceToken = theme.surfaceFor(CoreSurfaceRole::functional, depth);
    r.sheen = resolveSurfaceSheen(theme, CoreSurfaceRole::functional);
    r.refraction = theme.surfaceRefraction();

    const CoreColor background =
            chain.backgroundColor.value_or(row.backgroundColor.value_or(CoreColor::fromToken(CoreColorTokens::surface)));
    r.backgroundColor = CoreColorToToolkit::toValue(scheme.resolve(background));
    if (r.glass) {
        // A glass bar shows only a background its caller asked for; a variant's own stays unused.
        if (!chain.backgroundColor)
            r.backgroundColor.setAlpha(0);
    } else if (r.surfaceToken) {
        // The surface opacity multiplies the colour's own alpha: a background at 0.8 with an
        // opacity of 0.5 is drawn at 0.4.
        r.backgroundColor.setAlphaF(float(std::clamp(
                r.backgroundColor.alphaF() * r.surfaceToken->opacityIn(theme.coreBrightness()), 0.0, 1.0)));
    }

    // This is a style record still to be resolved, so its spacing is the caller's unscaled value,
    // unlike `r.actionSpacing`; when the caller gave none it is 0, not the variant's spacing.
    if (r.glass) {
        r.groupStyle = CorePopupStyle{.padding = CoreEdgeInsets(),
                                      .borderRadius = CoreBorderRadius{9999, 9999, 9999, 9999},
                                      .borderWidth = 0,
                                      .borderColor = CoreColor::fromToken(CoreColorTokens::outlineSubtle),
                                      .boxShadow = toolbarGroupCastShadows(),
                                      .minWidth = 0,
                                      .maxWidth = std::numeric_limits<double>::infinity(),
                                      .spacing = style && style->actionSpacing ? *style->actionSpacing : 0};
    }
    return r;
}

double appBarTitleVisibility(std::optional<double> primary, std::optional<double> secondary, bool reducedMotion)
{
    if (reducedMotion || !primary)
        return 1;
    // A page being covered has primary 1; at secondary 0.3 the title shows min(1, 0.7) = 0.7, and
    // appBarTitleBlurSigma then gives 0.3 × 4 = 1.2.
    return std::clamp(std::min(*primary, 1 - secondary.value_or(0)), 0.0, 1.0);
}

double appBarTitleBlurSigma(std::optional<double> primary, std::optional<double> secondary, bool reducedMotion)
{
    return (1 - appBarTitleVisibility(primary, secondary, reducedMotion)) * appBarTitleMaxBlurSigma;
}

} // namespace varnel::vexa_kit
