/*
 * Turns a theme and an optional caller style into one finished ResolvedDialog. resolveDialogAt
 * reads theme, glass depth and reduced motion from an item and passes them to resolveDialog, which
 * does the work. There a field the caller sets wins, then for the fill's opacity and the blur the
 * theme's surface token, then a built-in default. Most lengths are multiplied by the theme's
 * scaling here, so readers must not scale them again. decoration() and drawsBackdropPass() are
 * derived from the stored result when asked.
 */
#include "vexa_kit/dialog/dialog_resolver.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/layout/gap_style.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/inset_shadow_style.h"
#include "vexa_kit/surface/outlined_container_internal.h"
#include "vexa_kit/theme/surface_depth.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/theme/core_theme_presets.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedOutlinedContainer ResolvedDialog::decoration() const
{
    ResolvedOutlinedContainer box;
    box.backgroundColor = surfaceColor;
    box.borderColor = borderColor;
    box.borderWidth = borderWidth;
    // A zero width also switches the style to none, so the container is not asked for a solid
    // border without thickness.
    box.borderStyle = borderWidth > 0 ? CoreOutlinedContainerBorderStyle::solid : CoreOutlinedContainerBorderStyle::none;
    box.borderRadius = borderRadius;
    // A translucent panel's shadows would show through it; they go to the cast painter instead.
    if (!translucent)
        box.shadows = shadows;
    return box;
}

bool ResolvedDialog::drawsBackdropPass() const
{
    // Blur and refraction decide this, while glassLayer() looks at blur and sheen, so the two can
    // differ for the same dialog.
    return surfaceDrawsBackdropPass(blurRadius, refraction);
}

ResolvedDialog resolveDialog(const ThemeData& theme, int depth, bool reducedMotion,
                             const std::optional<CoreDialogStyle>& dialogStyle)
{
    using namespace std::chrono_literals;
    const double s = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const ResolvedColorScheme& scheme = theme.colorScheme();
    // The first slot of the chain is empty, so the caller's style is the one source of overrides;
    // fields it leaves unset stay empty and take the value_or defaults below.
    const CoreDialogStyle style = resolveStyleChain(CoreDialogStyle{}, {std::nullopt, dialogStyle});
    // May be empty. The fill then keeps its own alpha unless the caller gives an opacity, the blur
    // can come from the caller alone, and saturation and backdrop brightness stay unset.
    const auto token = theme.surfaceFor(CoreSurfaceRole::functional, depth);
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };
    ResolvedDialog r;

    CoreColor fill = scheme.resolve(style.panelBackgroundColor.value_or(CoreColor::fromToken(CoreColorTokens::surfaceBright)));
    if (style.panelOpacity)
        fill = fill.withOpacity(*style.panelOpacity);
    else if (token)
        fill = fill.withOpacity(CoreSurfaceTokenOpacityIn::opacityIn(*token, theme));
    r.surfaceColor = toQt(fill);
    r.foregroundColor = toQt(CoreColor::fromToken(CoreColorTokens::onSurface));
    r.borderColor = resolveSurfaceStroke(
            theme, toQt(style.panelBorderColor.value_or(CoreColor::fromToken(CoreColorTokens::outlineSubtle))),
            CoreSurfaceRole::functional);
    // The stroke and the two gaps go through resolvers that receive the scale or the theme, so
    // they are not multiplied by s here as the other lengths are.
    r.borderWidth = resolveStrokeWidth(style.panelBorderWidth.value_or(1), geometry, s);

    const ToolkitBorderRadius radius = CoreBorderRadiusToToolkit::toValue(
            style.panelBorderRadius.value_or(CoreBorderRadius{20, 20, 20, 20}), geometry);
    // The braces fill the corners by position: top left, top right, bottom left, bottom right, not
    // clockwise.
    r.borderRadius = {radius.topLeft * s, radius.topRight * s, radius.bottomLeft * s, radius.bottomRight * s};
    r.padding = CoreEdgeInsetsToToolkit::toGeometry(style.panelPadding.value_or(CoreEdgeInsets{24, 24, 24, 20}), geometry)
                        .margins *
                s;
    // With a scaling of 1.25 the default limits become 350 and 700.
    r.minWidth = 280 * s;
    r.maxWidth = style.panelMaxWidth.value_or(560) * s;

    r.blurRadius = style.panelBlurRadius;
    // Tests whether a blur was given, not its size: a caller's explicit 0 stays 0 and keeps the
    // token's blur out.
    if (!r.blurRadius && token)
        r.blurRadius = token->blurRadius;
    if (token) {
        r.saturation = token->saturation;
        r.backdropBrightness = token->backdropBrightnessIn(theme.coreBrightness());
    }
    r.sheen = resolveSurfaceSheen(theme, CoreSurfaceRole::functional);
    r.refraction = theme.surfaceRefraction();

    const CoreShadowLayers layers = style.panelBoxShadow.value_or(CoreShadowLayers{CoreShadowLayer{
            .blurRadius = 64, .inset = false, .offsetX = 0, .offsetY = 24, .opacity = 0.125, .spreadRadius = 0}});
    r.shadows = CoreShadowLayersToToolkit::toValue(
            layers, toQt(style.panelShadowColor.value_or(CoreColor::fromToken(CoreColorTokens::shadow))), geometry);
    // Read from the finished fill, so it must come after surfaceColor. Transparency from the
    // caller, the token or the colour itself counts alike.
    r.translucent = r.surfaceColor.alphaF() < 1;
    // Takes the same layers as the shadows, so a caller's panelBoxShadow feeds the rim as well.
    r.rim = resolveSurfaceRim(theme, layers);

    const CoreColor barrier = style.barrierColor.value_or(CoreColor::fromToken(CoreColorTokens::scrim));
    // The default 0.3 also applies to a caller's barrierColor; a caller who wants that colour at
    // full strength must set barrierOpacity to 1.
    r.barrierColor = toQt(scheme.resolve(barrier.scaleAlpha(style.barrierOpacity.value_or(0.3))));

    // The default size is the base of the merge, so a caller's style that leaves out the size
    // still gets 14.
    r.sectionGap = resolveGap(theme, CoreGapStyle{.size = 14}.merge(style.sectionGapStyle)).mainAxisExtent;
    r.actionsGap = resolveGap(theme, CoreGapStyle{.size = 20}.merge(style.actionsGapStyle)).mainAxisExtent;
    r.actionSpacing = style.actionsSpacing.value_or(8) * s;
    r.actionLineSpacing = 8 * s;
    r.actionsLayout = CoreDialogActionsLayout::end;
    r.contentClipOutset = 4 * s;
    r.viewportMargin = 16 * s;
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, 200ms);

    // The role is merged in first, so a caller can change one field, such as the colour, and keep
    // titleLarge for the rest.
    const CoreTextStyle title = CoreTextStyle{.role = CoreTextStyleToken::titleLarge}.merge(style.titleStyle);
    r.titleStyle.style = CoreTextStyleToToolkit::toValue(
            title, theme, toQt(title.color.value_or(CoreColor::fromToken(CoreColorTokens::onSurface))));
    const CoreTextStyle content = CoreTextStyle{.role = CoreTextStyleToken::bodyMedium}.merge(style.contentStyle);
    r.contentStyle.style = CoreTextStyleToToolkit::toValue(
            content, theme, toQt(content.color.value_or(CoreColor::fromToken(CoreColorTokens::onSurfaceVariant))));
    return r;
}

ResolvedDialog resolveDialogAt(QQuickItem* item, const std::optional<CoreDialogStyle>& dialogStyle)
{
    // Built once, on the first call, and then shared. It also serves a null item, which resolves
    // at depth 0 with full motion.
    static const ThemeData outsideAnyTheme = ThemeData::fromCore(CoreThemePresets::light());
    const std::optional<ThemeData> theme = item ? Theme::maybeOf(item) : std::nullopt;
    return resolveDialog(theme ? *theme : outsideAnyTheme, item ? SurfaceDepth::of(item) : 0,
                         item && MotionRules::resolveReducedMotion(item), dialogStyle);
}

} // namespace varnel::vexa_kit
