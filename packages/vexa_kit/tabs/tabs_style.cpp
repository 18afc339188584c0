/*
 * Builds what the tab strip draws from fixed rows, one per variant and one per size, with the
 * caller's optional style laid over them. resolveTabs picks the rows, applies the caller's values
 * and the scaling, and stores the choices for selected and unselected tabs in one ResolvedTabs.
 * background, indicator and label then choose from that record by state alone, without the theme.
 * The order inside resolveTabs matters: the track padding must be known before the track radius
 * and the tab height.
 */
#include "vexa_kit/tabs/tabs_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/injected_cast.h"
#include "vexa_kit/surface/outlined_container_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/motion/core_cubic_bezier.h"

#include <algorithm>

namespace varnel::vexa_kit {

using namespace vexa_core;
using namespace std::chrono_literals;

namespace {

// The rows leave the label colour and weights unset: the strip's own ("on-surface-subtle", 600
// selected, 500 otherwise) are the same for both variants.
const CoreTabVariantStyle kUnderlineTabs{
        .indicatorColor = CoreColor::fromToken(CoreColorTokens::primary),
        .disabledIndicatorColor = CoreColor::fromToken(CoreColorTokens::disabledContent),
        .dividerColor = CoreColor::fromToken(CoreColorTokens::outlineSubtle),
        .padding = CoreEdgeInsets(0, 0, 0, 0),
        .tabPadding = CoreEdgeInsets(0, 0, 0, 0),
        .tabSpacing = 20,
        .insetTabs = false,
};

// Pill tabs carry padding of their own and sit 2 apart, where underline tabs have none and rely on
// a spacing of 20. No divider colour is set, so resolveTabs leaves the track border colour at its
// default.
const CoreTabVariantStyle kPillTabs{
        .trackColor = CoreColor::fromToken(CoreColorTokens::surfaceContainer),
        .indicatorColor = CoreColor::fromToken(CoreColorTokens::surfaceRaised),
        .disabledIndicatorColor = CoreColor::fromToken(CoreColorTokens::disabledContainer),
        .padding = CoreEdgeInsets(2, 2, 2, 2),
        .tabPadding = CoreEdgeInsets(12, 0, 12, 0),
        .tabSpacing = 2,
        .insetTabs = true,
};

struct TabsSizeRow {
    double height;
    CoreTextStyleToken role;
};

// Heights are given before scaling and text scale. The md case leaves the switch and shares the
// final return, which also covers a value outside the enum.
TabsSizeRow tabsSizeRow(CoreTabsSize size)
{
    switch (size) {
    case CoreTabsSize::sm:
        return {32, CoreTextStyleToken::labelMedium};
    case CoreTabsSize::lg:
        return {48, CoreTextStyleToken::labelXl};
    case CoreTabsSize::md:
        break;
    }
    return {40, CoreTextStyleToken::labelLarge};
}

// A pill's selected tab sits raised on the track; the track's corners follow the tab's round its padding.
constexpr double kPillTabRadius = 6;

QColor tabsColour(const ThemeData& theme, const CoreColor& color)
{
    return CoreColorToToolkit::toValue(theme.colorScheme().resolve(color));
}

QMarginsF scaledTabsInsets(const CoreEdgeInsets& insets, const ThemeData& theme)
{
    return CoreEdgeInsetsToToolkit::toGeometry(insets, theme.geometry()).margins * theme.scaling();
}

} // namespace

// The reference is to a constant with static storage, so it stays valid after the call. Anything
// but pill gets the underline row.
const CoreTabVariantStyle& tabVariantRow(CoreTabVariant variant)
{
    return variant == CoreTabVariant::pill ? kPillTabs : kUnderlineTabs;
}

ResolvedTabs resolveTabs(const ThemeData& theme, double textScale, bool reducedMotion,
                         const std::optional<CoreTabsStyle>& style, CoreTabVariant variant, CoreTabsSize size)
{
    const double scale = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const CoreTabVariantStyle& row = tabVariantRow(variant);
    const TabsSizeRow sizeRow = tabsSizeRow(size);
    const CoreTabsStyle chain = resolveStyleChain(CoreTabsStyle{}, {style});
    ResolvedTabs r;

    r.indicatorColor = tabsColour(theme, row.indicatorColor);
    r.hiddenIndicatorColor = r.indicatorColor;
    // Same hue at zero alpha, so an indicator fading in or out changes only in opacity.
    r.hiddenIndicatorColor.setAlpha(0);
    r.indicatorThickness = resolveStrokeWidth(2, geometry, scale);
    r.indicatorLine = variant == CoreTabVariant::underline;
    // Only the pill row has a track colour; for underline the field keeps its default.
    if (row.trackColor)
        r.trackColor = tabsColour(theme, *row.trackColor);
    if (row.dividerColor)
        r.trackBorderColor = resolveSurfaceStroke(theme, tabsColour(theme, *row.dividerColor), CoreSurfaceRole::content);
    r.trackBorderWidth = resolveStrokeWidth(chain.dividerWidth.value_or(1), geometry, scale);

    // The caller's padding replaces the row's as a whole, not edge by edge, and goes through the
    // same conversion and scaling.
    r.trackPadding = scaledTabsInsets(chain.padding.value_or(row.padding), theme);
    r.tabPadding = scaledTabsInsets(chain.tabPadding.value_or(row.tabPadding), theme);
    r.gap = chain.tabSpacing.value_or(row.tabSpacing) * scale;
    r.tabRadius = variant == CoreTabVariant::pill ? kPillTabRadius * scale : 0;
    // The outer radius is the inner one plus the space between them, which keeps the two curves
    // concentric. If the converted top padding is 2 at scaling 1, the track gets 6 + 2 = 8. Both
    // terms are already scaled, so no further factor belongs here.
    r.trackRadius = variant == CoreTabVariant::pill ? r.tabRadius + r.trackPadding.top() : 0;

    // The tabs grow with the text; inset tabs leave the track's padding inside the same height.
    double height = chain.height.value_or(sizeRow.height) * scale * textScale;
    // At scaling 1, text scale 1.5 and track padding of 2 above and below, a medium pill tab gets
    // 40 * 1.5 - 4 = 56, while a medium underline tab gets the full 60. The padding does not grow
    // with the text.
    if (row.insetTabs)
        height -= r.trackPadding.top() + r.trackPadding.bottom();
    // A small caller height with large padding would otherwise give a negative minimum.
    r.tabMinHeight = std::max(0.0, height);

    r.selectedLabelColor = tabsColour(theme, CoreColor::fromToken(CoreColorTokens::onSurface));
    r.unselectedLabelColor =
            tabsColour(theme, row.labelColor.value_or(CoreColor::fromToken(CoreColorTokens::onSurfaceSubtle)));
    // The caller's label style comes last, so a weight it gives holds for both states.
    const CoreTextStyle roleStyle{.role = sizeRow.role};
    const CoreTextStyle selected = roleStyle.merge(CoreTextStyle{.fontWeight = row.selectedFontWeight.value_or(600)})
                                           .merge(chain.labelStyle);
    const CoreTextStyle unselected = roleStyle.merge(CoreTextStyle{.fontWeight = row.fontWeight.value_or(500)})
                                             .merge(chain.labelStyle);
    // The state's colour is passed beside the style because the role and weight defaults merged
    // above carry none.
    r.selectedLabelStyle = CoreTextStyleToToolkit::toValue(selected, theme, r.selectedLabelColor);
    r.unselectedLabelStyle = CoreTextStyleToToolkit::toValue(unselected, theme, r.unselectedLabelColor);

    r.hoverLayer = tabsColour(theme, CoreColor::fromToken(CoreColorTokens::onSurface, 0.08));
    r.pressedLayer = tabsColour(theme, CoreColor::fromToken(CoreColorTokens::onSurface, 0.16));
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, 100ms);
    // The usual ease-in-out curve, slow at both ends.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    r.stripShadows = resolveInjectedCast(theme);

    // The tabs' ring has square corners.
    const CoreClickableStyle clickable{.focusOutlineStyle = CoreFocusOutlineStyle{.borderRadius = CoreBorderRadius{0, 0, 0, 0}}};
    // Resolved here just for its focus outline; the strip takes its duration and curve from the
    // lines above instead.
    const ResolvedClickable resolvedClickable = resolveClickable(theme, reducedMotion, clickable);
    r.focusOutline = FocusOutlineStyle::lookOf(resolveFocusOutline(theme, reducedMotion, resolvedClickable.focusOutline),
                                               FocusOutlineStyle::Shape::Rectangle);
    return r;
}

QColor ResolvedTabs::background(bool hovered, bool pressed) const
{
    // A clear layer keeps the hover hue, so fading out of it does not pass through black.
    QColor clear = hoverLayer;
    clear.setAlpha(0);
    // Pressed wins over hovered, so a pressed tab shows onSurface at 0.16 alone, not both layers.
    return pressed ? pressedLayer : hovered ? hoverLayer : clear;
}

QColor ResolvedTabs::indicator(bool selected) const
{
    // An unselected tab still gets a colour, the transparent one, so there is a value to animate
    // from and to.
    return selected ? indicatorColor : hiddenIndicatorColor;
}

DisplayTextStyle ResolvedTabs::label(bool selected) const
{
    return {selected ? selectedLabelStyle : unselectedLabelStyle};
}

} // namespace varnel::vexa_kit
