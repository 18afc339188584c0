/*
 * Turns the theme, the bar's place, its mode, the indicator and a caller's style into one record
 * of toolkit colours, insets, text styles and durations. Whether the bar is glass is settled
 * first, because that picks the base style, the default indicator, the state timing and the
 * refraction. Most values then fall back in turn from the style to the mode's row to a constant.
 * Colours come before the state blends built on them, and label styles before the icon and hover
 * colours taken from them.
 */
#include "vexa_kit/navigation_bar/navigation_bar_style.h"

#include "vexa_kit/button/button_resolver.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/navigation_bar/navigation_bar_tables.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/motion/core_morph_spring.h"

#include <cmath>
#include <limits>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

CoreColor barToken(const CoreColorToken& name, double opacity = 1) { return CoreColor::fromToken(name, opacity); }

// The glass track's springs settle in the time of the normal morph spring; the pill's colour and the
// items' states change over that same time so they land together.
std::chrono::microseconds glassSettleTime()
{
    // Rounds to the nearest microsecond, so a settle time of 0.35 s would become 350000.
    return std::chrono::microseconds(std::llround(CoreMorphSpring(CoreMorphSpeed::normal).settleSeconds() * 1e6));
}

// The glass surface and the lens share one bezel, index and model; only strength, dispersion and
// lens differ between them.
CoreSurfaceRefraction refraction(double strength, double dispersion, double lens)
{
    return CoreSurfaceRefraction{.bezel = 0.12, .strength = strength, .refractiveIndex = 1.5, .dispersion = dispersion,
                                 .lens = lens, .fallbackBlurAdd = 0, .model = CoreRefractionModel::snell};
}

} // namespace

ResolvedNavigationBar resolveNavigationBar(const ThemeData& theme, const NavigationBarPlace& place,
                                           std::optional<CoreNavigationSelectionIndicator> indicator,
                                           CoreNavigationBarMode mode, const std::optional<CoreNavigationBarStyle>& style)
{
    const NavigationBarVariantRow& variantRow = navigationBarVariantRow(CoreNavigationBarVariant::standard);
    const CoreNavigationBarModeStyle& row = navigationBarModeRow(mode);
    // Kept apart from `st` below, so the glass icon colour can tell a colour set by the caller
    // from one that came with the glass overrides.
    const CoreNavigationBarStyle caller = resolveStyleChain(CoreNavigationBarStyle{}, {style});

    const double s = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const auto colour = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(theme.colorScheme().resolve(c)); };
    const auto insets = [&](const CoreEdgeInsets& e) {
        const ToolkitInsetsGeometry g = CoreEdgeInsetsToToolkit::toGeometry(e, geometry);
        QMarginsF m = g.margins;
        // Only directional insets are mirrored. Right to left, a left of 12 and a right of 4 swap
        // to 4 and 12, then at scale 1.5 become 6 and 18. The scale is already in the result, so
        // callers must not multiply it again.
        if (g.directional && place.rightToLeft)
            m = QMarginsF(m.right(), m.top(), m.left(), m.bottom());
        return m * s;
    };
    const auto text = [&](const CoreTextStyle& t) { return CoreTextStyleToToolkit::toValue(t, theme); };
    ResolvedNavigationBar r;

    // There may be no surface for this role and depth; the bar is then flat, its fill keeps its
    // own opacity and the blur fields keep their defaults.
    const auto surface = theme.surfaceFor(CoreSurfaceRole::functional, place.depth);
    r.glassSurface = surface && surface->type == SurfaceType::glass;
    r.glassTrack = r.glassSurface && mode != CoreNavigationBarMode::sidebar;
    // The glass overrides lie beneath the caller's style, so a field the caller sets wins. Without
    // a glass track, which a sidebar never has, the caller's style stands alone.
    const CoreNavigationBarStyle st =
            r.glassTrack ? navigationBarGlassOverrides(mode).value_or(CoreNavigationBarStyle{}).merge(caller) : caller;
    const CoreNavigationBarIndicatorStyle& indicatorRow =
            navigationBarIndicatorRow(indicator.value_or(defaultIndicatorFor(mode, r.glassTrack)));

    // The surface's opacity multiplies the fill's alpha: an opaque fill on a surface of opacity
    // 0.8 ends at 0.8.
    CoreColor fill = st.backgroundColor.value_or(row.backgroundColor.value_or(variantRow.backgroundColor));
    if (surface)
        fill = theme.colorScheme().resolve(fill).scaleAlpha(CoreSurfaceTokenOpacityIn::opacityIn(*surface, theme));
    r.backgroundColor = colour(fill);
    if (surface) {
        r.blurRadius = surface->blurRadius;
        r.saturation = surface->saturation;
        r.backdropBrightness = surface->backdropBrightnessIn(theme.coreBrightness());
    }
    r.sheen = resolveSurfaceSheen(theme, CoreSurfaceRole::functional);

    // Reduced motion is handled by the first case, so the last one passes false. The zero it
    // leaves also switches off the lens refraction below.
    r.stateDuration = place.reducedMotion ? std::chrono::microseconds(0)
            : r.glassTrack                ? glassSettleTime()
                                          : std::chrono::microseconds(MotionRules::resolveMotionDuration(
                                                    false, std::chrono::milliseconds(150)));
    const auto& themeRefraction = theme.surfaceRefraction();
    // On a glass track the theme's refraction acts only as a switch: when present, its values give
    // way to these. Elsewhere it passes through as it is, empty or not.
    r.surfaceRefraction = r.glassTrack && themeRefraction ? std::optional(refraction(0.08, 0, 0)) : themeRefraction;
    if (r.glassTrack && themeRefraction && r.stateDuration.count() != 0)
        r.lensRefraction = refraction(0.16, 0.3, 0.12);

    r.margin = insets(st.margin.value_or(CoreEdgeInsets{}));
    // The window's bottom padding is added after scaling and is not scaled itself: 8 at scale 1.5
    // gives 12, and a window padding of 34 makes it 46.
    r.padding = insets(st.padding.value_or(row.padding.value_or(CoreEdgeInsets{8, 8, 8, 8})));
    // Any margin makes the bar float, and a floating bar gets neither border.
    const bool floating = !r.margin.isNull();
    // A flat bar at the window's foot keeps its items out of the system's bottom inset itself.
    if (mode == CoreNavigationBarMode::bar && !r.glassSurface && !floating)
        r.padding.setBottom(r.padding.bottom() + place.windowBottomPadding);
    r.borderRadius = CoreBorderRadiusToToolkit::toValue(st.borderRadius.value_or(CoreBorderRadius{}), geometry);

    const NavigationBarEdge edge{
            .color = resolveSurfaceStroke(theme, colour(st.borderColor.value_or(barToken(CoreColorTokens::outlineSubtle))),
                                          CoreSurfaceRole::functional),
            .width = resolveStrokeWidth(st.borderWidth.value_or(1), geometry, s)};
    // A docked bar has exactly one edge: the top in bar mode, the side in the other modes.
    if (!floating && mode != CoreNavigationBarMode::bar)
        r.sideBorder = edge;
    if (!floating && mode == CoreNavigationBarMode::bar)
        r.topBorder = edge;

    r.itemSpacing = st.itemSpacing.value_or(row.itemSpacing) * s;
    r.itemPadding = insets(st.itemPadding.value_or(row.itemPadding.value_or(CoreEdgeInsets{4, 6, 4, 6})));
    r.itemBorderRadius = CoreBorderRadiusToToolkit::toValue(st.itemBorderRadius.value_or(CoreBorderRadius{10, 10, 10, 10}),
                                                            geometry);
    r.itemHeight = st.itemMinHeight.value_or(row.itemMinHeight.value_or(64)) * s;
    // Without a maximum the width is infinite, and a positive scale leaves it so.
    r.itemMaxWidth = st.itemMaxWidth.value_or(row.itemMaxWidth.value_or(std::numeric_limits<double>::infinity())) * s;
    // Falls back to the style's general item height before 40, but does not consult the mode row's
    // height.
    r.iconOnlyItemHeight = st.iconOnlyMinHeight.value_or(st.itemMinHeight.value_or(40)) * s;
    r.iconOnlyItemWidth = st.iconOnlyMinWidth.value_or(64) * s;
    r.touchTargetSize = 48 * s;
    r.iconLabelGap = st.labelGap.value_or(row.labelGap.value_or(4)) * s;

    const CoreIconStyle baseIcon =
            CoreIconStyle{.size = 24, .color = barToken(CoreColorTokens::onSurfaceSubtle)}.merge(row.iconStyle);
    const CoreIconStyle icon = baseIcon.merge(st.iconStyle);
    // The style's `iconStyle` is merged after the indicator's colour, so recolouring the icons
    // recolours the selected one too unless `selectedIconStyle` sets its own. Only the colour of
    // this chain is used; the size comes from `icon`.
    const CoreIconStyle selectedIcon =
            baseIcon.merge(CoreIconStyle{.color = barToken(CoreColorTokens::onSurface)})
                    .merge(indicatorRow.selectedIconStyle.value_or(CoreIconStyle{.color = barToken(CoreColorTokens::primary)}))
                    .merge(st.iconStyle)
                    .merge(st.selectedIconStyle);
    // Both sizes are kept: 24 unscaled beside 36 at scale 1.5.
    r.iconSize = icon.size.value_or(24);
    r.scaledIconSize = r.iconSize * s;
    r.iconColor = colour(*icon.color);
    r.disabledIconColor = colour(barToken(CoreColorTokens::disabledContent));
    r.selectedIconColor = colour(*selectedIcon.color);

    r.indicatorColor = colour(st.indicatorColor.value_or(indicatorRow.color));
    const CoreStateLayer layer = indicatorRow.stateLayer.value_or(CoreStateLayer{.hover = 0.03, .focus = 0.08, .pressed = 0.08});
    const QColor onSurface = colour(barToken(CoreColorTokens::onSurface));
    // States of a selected item are blended over the indicator as it lies on the bar, those of
    // other items over the bar's own colour.
    const QColor selectedBase = blendStateLayer(r.indicatorColor, 1, r.backgroundColor);
    r.hoverColor = blendStateLayer(onSurface, layer.hover, r.backgroundColor);
    r.focusColor = blendStateLayer(onSurface, layer.focus, r.backgroundColor);
    r.pressedColor = blendStateLayer(onSurface, layer.pressed, r.backgroundColor);
    r.selectedHoverColor = blendStateLayer(onSurface, layer.hover, selectedBase);
    r.selectedFocusColor = blendStateLayer(onSurface, layer.focus, selectedBase);
    r.selectedPressedColor = blendStateLayer(onSurface, layer.pressed, selectedBase);
    // The hover colour at zero alpha, so a fade between rest and hover changes only the alpha and
    // does not pass through another hue.
    r.restingColor = r.hoverColor;
    r.restingColor.setAlpha(0);
    // A fully transparent colour counts as none, and hovered labels then keep their normal colour.
    if (indicatorRow.hoverLabelColor && colour(*indicatorRow.hoverLabelColor).alpha() > 0)
        r.hoverContentColor = colour(*indicatorRow.hoverLabelColor);

    // Unlike the icon chain, this one leaves out the style's `labelStyle`: a caller changes the
    // selected label through `selectedLabelStyle`.
    const CoreTextStyle selectedLabel =
            CoreNavigationBarStyle::defaultSelectedLabelTextStyle()
                    .merge(row.labelStyle)
                    .merge(indicatorRow.selectedLabelStyle.value_or(CoreTextStyle{.color = barToken(CoreColorTokens::primary)}))
                    .merge(st.selectedLabelStyle);
    const CoreTextStyle label =
            CoreTextStyle{.role = CoreTextStyleToken::labelSmall, .color = barToken(CoreColorTokens::onSurfaceSubtle)}
                    .merge(row.labelStyle)
                    .merge(st.labelStyle);
    r.selectedLabelStyle = text(selectedLabel);
    r.labelStyle = text(label);
    r.hoverLabelStyle = r.labelStyle;
    if (r.hoverContentColor)
        r.hoverLabelStyle.color = r.hoverContentColor;
    // The style's label styles do not reach either disabled label; only the mode's row is merged
    // in.
    r.disabledLabelStyle = text(
            CoreTextStyle{.role = CoreTextStyleToken::labelSmall, .color = barToken(CoreColorTokens::disabledContent)}
                    .merge(row.labelStyle));
    r.disabledSelectedLabelStyle = text(CoreNavigationBarStyle::defaultDisabledSelectedLabelTextStyle().merge(row.labelStyle));
    // Asks `caller`, not `st`, so a colour from the glass overrides does not count. Without a
    // caller's colour the selected icon matches its label.
    r.glassSelectedIconColor = caller.iconStyle && caller.iconStyle->color ? r.iconColor
                                                                           : r.selectedLabelStyle.color.value_or(QColor());

    // No colour and a fully transparent one are treated alike, and both take the resting colour.
    const QColor disabledSelected = colour(indicatorRow.disabledColor.value_or(CoreColor(0)));
    r.disabledSelectedColor = disabledSelected.alpha() == 0 ? r.restingColor : disabledSelected;
    r.sectionLabelStyle =
            text(CoreTextStyle{.role = CoreTextStyleToken::labelSmall}.merge(CoreNavigationBarStyle::defaultSectionLabelTextStyle()));
    // Scaled directly rather than through `insets`; with equal sides there is nothing to mirror.
    // The divider's thickness below stays 1 at any scale.
    r.sectionLabelPadding = QMarginsF(10, 18, 10, 6) * s;
    r.dividerColor = colour(barToken(CoreColorTokens::outlineSubtle));
    r.dividerThickness = 1;

    // The disabled opacity starts at 1 because disabled items have colours of their own, and
    // fading them as well would dim them twice.
    r.clickableStyle = CoreClickableStyle{.borderRadius = CoreBorderRadius{10, 10, 10, 10}, .disabledOpacity = 1}.merge(
            st.itemClickableStyle);
    // Must come before the focus outline, which is resolved from this result.
    r.clickable = resolveClickable(theme, place.reducedMotion, r.clickableStyle);
    r.focusOutline = resolveFocusOutline(theme, place.reducedMotion, r.clickable.focusOutline);

    // Starts with a background colour set, which the dereference for `markColor` below relies on.
    r.markBadgeStyle = CoreBadgeStyle{.backgroundColor = barToken(CoreColorTokens::onSurface), .dotSize = 4}
                               .merge(indicatorRow.badgeStyle)
                               .merge(st.badgeStyle);
    // Copied after the merges, so a disabled mark keeps the size and the other fields and changes
    // only its colour.
    r.disabledMarkBadgeStyle = r.markBadgeStyle;
    r.disabledMarkBadgeStyle.backgroundColor = barToken(CoreColorTokens::disabledContent);
    r.markColor = colour(*r.markBadgeStyle.backgroundColor);
    r.disabledMarkColor = colour(*r.disabledMarkBadgeStyle.backgroundColor);
    r.markSize = r.markBadgeStyle.dotSize.value_or(4) * s;

    r.iconPadding = insets(st.iconPadding.value_or(CoreEdgeInsets{12, 2, 12, 2}));
    r.compactScale = st.compactScale.value_or(1);
    // An exact comparison: the default of 1 turns compaction off, while 0.9 turns it on.
    r.compacts = r.compactScale != 1;
    r.compactDuration = MotionRules::resolveMotionDuration(place.reducedMotion, std::chrono::milliseconds(300));
    return r;
}

} // namespace varnel::vexa_kit
