/*
 * Builds the picker's whole drawn look in one pass from a theme and an optional caller style.
 * resolveColorPicker first folds the styles into a chain, then small helpers turn tokens, strokes
 * and radii into toolkit values. The three record functions serve the views inside the picker and
 * take no theme. Nothing is cached, so a change of theme needs a new call.
 */
#include "vexa_kit/colour_picker/color_picker_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Used when the caller sets no width, and multiplied by the scaling afterwards.
constexpr double colorPickerDefaultHexFieldWidth = 96;
constexpr double colorPickerDefaultTriggerMinWidth = 184;
constexpr double colorPickerPopoverRadius = 14;

} // namespace

CoreToggleGroupStyle colorPickerTabsStyle()
{
    CoreToggleGroupStyle tabs;
    // A token rather than a colour, so it can be resolved in whichever theme draws the tabs.
    tabs.backgroundColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh);
    return tabs;
}

CoreTextFieldStyle colorPickerTextFieldStyle()
{
    return resolveStyleChain(CoreTextFieldStyle{}, {std::nullopt});
}

CorePopoverStyle colorPickerPopoverStyle()
{
    CorePopoverStyle popover;
    // popupStyle needs a value before its radius can be set through it.
    popover.popupStyle = CorePopupStyle{};
    popover.popupStyle->borderRadius = CoreBorderRadius{colorPickerPopoverRadius, colorPickerPopoverRadius,
                                                        colorPickerPopoverRadius, colorPickerPopoverRadius};
    return popover;
}

ResolvedColorPicker resolveColorPicker(const ThemeData& theme, const std::optional<CoreColorPickerStyle>& style)
{
    using T = CoreColorTokens;
    // The caller's style comes last and so overrides; a null one leaves both widths to the
    // defaults above.
    const CoreColorPickerStyle chain = resolveStyleChain(CoreColorPickerStyle{}, {std::nullopt, style});
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const auto token = [](const CoreColorToken& t) { return CoreColor::fromToken(t); };
    const auto colour = [&](const CoreColorToken& t) { return CoreColorToToolkit::toValue(scheme.resolve(token(t))); };
    // The width goes in unscaled, as the scaling is passed beside it.
    const auto stroke = [&](double width) { return resolveStrokeWidth(width, geometry, s); };
    const auto radius = [&](double r) {
        // All four corners are equal, so the top left one speaks for the rest.
        return CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{r, r, r, r}, geometry).topLeft;
    };
    const auto text = [&](const CoreTextStyleToken& role, const CoreColorToken& on) {
        const CoreTextStyle core{.role = role, .color = token(on)};
        return DisplayTextStyle{CoreTextStyleToToolkit::toValue(core, theme, colour(on))};
    };
    const QColor white(0xFF, 0xFF, 0xFF);

    ResolvedColorPicker r;
    r.swatchSize = 32 * s;
    // At scaling 1.5 the default 96 becomes 144 and a caller's 120 becomes 180.
    r.hexFieldWidth = chain.hexFieldWidth.value_or(colorPickerDefaultHexFieldWidth) * s;
    r.swatchRadius = radius(6 * s);
    r.dashLength = 3 * s;
    r.dashGap = 2 * s;
    r.outlineColor = colour(T::outlineVariant);
    r.swatchBorderWidth = stroke(1);
    r.triggerBackground = colour(T::surface);
    r.triggerBorderColor = colour(T::outlineVariant);
    r.triggerBorderWidth = stroke(1);
    r.triggerRadius = radius(10 * s);
    r.triggerPadding = CoreEdgeInsets::directional(4 * s, 4 * s, 12 * s, 4 * s);
    r.triggerSpacing = 10 * s;
    r.triggerMinWidth = chain.triggerMinWidth.value_or(colorPickerDefaultTriggerMinWidth) * s;
    r.hexTextStyle = text(CoreTextStyleToken::labelMedium, T::onSurface);
    r.placeholderStyle = text(CoreTextStyleToken::bodySmall, T::onSurfaceVariant);
    // The 16 is left unscaled because the icon view scales it; times s here it would grow twice.
    r.chevronStyle = CoreIconStyle{.size = 16, .color = token(T::onSurfaceVariant)};
    r.chevronColor = colour(T::onSurfaceVariant);
    r.textFieldStyle = colorPickerTextFieldStyle();
    r.popoverStyle = colorPickerPopoverStyle();

    r.panelWidth = 240 * s;
    r.panelSpacing = 16 * s;
    r.tabsStyle = colorPickerTabsStyle();
    // The area's corners are not scaled.
    r.areaRadius = radius(8);
    r.hueTrackHeight = 8 * s;
    // Half the track's height, which asks for fully round ends.
    r.hueTrackRadius = radius(4 * s);
    r.handleSize = 18 * s;
    // A fixed white, the same in every theme; only the border's width follows the stroke rule.
    r.handleBorderColor = white;
    r.handleBorderWidth = stroke(3);
    r.hueHandleBorderColor = white;
    r.hueHandleBorderWidth = stroke(3);
    const CoreShadowLayers layers{
            CoreShadowLayer{.blurRadius = 2, .inset = false, .offsetX = 0, .offsetY = 1, .opacity = 0.04, .spreadRadius = 0},
            CoreShadowLayer{.blurRadius = 1, .inset = false, .offsetX = 0, .offsetY = 1, .opacity = 0.03, .spreadRadius = 0},
    };
    // The layers are written unscaled; the theme's shadow colour, geometry and scaling enter here.
    r.handleShadows.shadows = CoreShadowLayersToToolkit::toValue(layers, colour(T::shadow), geometry, s);
    r.inputSpacing = 8 * s;
    r.inputLabelStyle = text(CoreTextStyleToken::bodySmall, T::onSurfaceSubtle);
    r.recentSwatchSize = 20 * s;
    r.recentSpacing = 4 * s;
    r.recentSwatchRadius = radius(6 * s);
    r.selectedColor = colour(T::primary);
    r.recentBorderWidth = stroke(1);
    // Asked for at twice the ordinary border, so a selected swatch differs in width as well as in
    // colour.
    r.recentSelectedBorderWidth = stroke(2);
    r.recentTitleStyle = text(CoreTextStyleToken::labelXs, T::onSurfaceSubtle);
    return r;
}

} // namespace varnel::vexa_kit
