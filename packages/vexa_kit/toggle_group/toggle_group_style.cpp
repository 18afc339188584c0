/*
 * Computes what a toggle group draws from the theme, the motion setting, the enabled state, the
 * size and the caller's style, in one pass with no state kept between calls. Several measures are
 * picked in a fixed order: the caller's value, then the size's default row, then a literal
 * fallback. Option colours are resolved against the theme's scheme here, while the container's
 * record stays in design terms for the outlined container. A separate comparison decides which
 * options count as selected.
 */
#include "vexa_kit/toggle_group/toggle_group_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/clickable_style.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

#include <QJsonValue>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// The hover value of the kit's state layer.
constexpr double toggleGroupHoverWash = 0.03;
constexpr double toggleGroupIconSize = 16;
constexpr int toggleGroupSelectedWeight = 600;

CoreTextStyle toggleGroupLabelBase(const CoreColorToken& colour)
{
    return CoreTextStyle{.role = CoreTextStyleToken::labelLarge, .color = CoreColor::fromToken(colour)};
}

// Takes the style by value, so the caller's copy keeps its own weight.
CoreTextStyle toggleGroupSemiBold(CoreTextStyle style)
{
    style.fontWeight = toggleGroupSelectedWeight;
    return style;
}

} // namespace

ResolvedToggleGroup resolveToggleGroup(const ThemeData& theme, bool reducedMotion, bool enabled,
                                       CoreComponentSize size, const std::optional<CoreToggleGroupStyle>& style)
{
    using T = CoreColorTokens;
    using namespace std::chrono_literals;
    // The first slot is empty, so the caller's style is the only one laid over the blank base.
    // Size defaults are kept out of the chain and consulted field by field below.
    const CoreToggleGroupStyle chain = resolveStyleChain(CoreToggleGroupStyle{}, {std::nullopt, style});
    const CoreToggleGroupStyle& row = CoreToggleGroupStyle::sizeDefaults(size);
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const auto token = [](const CoreColorToken& t) { return CoreColor::fromToken(t); };
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };
    // Keeps red, green and blue and clears only the alpha, so a fade between a colour and its twin
    // changes opacity without drifting toward black.
    const auto transparentTwin = [](QColor c) {
        c.setAlpha(0);
        return c;
    };

    ResolvedToggleGroup r;
    // The disabled colours are the group's own: a caller's colours never show on a disabled group.
    const CoreColor container = enabled ? chain.backgroundColor.value_or(token(T::surfaceContainer))
                                        : token(T::disabledContainer);
    const CoreColor selected = enabled ? chain.selectedItemColor.value_or(token(T::surfaceRaised))
                                       : token(T::surfaceContainerHigh);
    r.selectedBackground = toQt(selected);
    r.unselectedBackground = transparentTwin(r.selectedBackground);

    if (enabled) {
        const CoreShadowLayers layers{
                CoreShadowLayer{.blurRadius = 2, .inset = false, .offsetX = 0, .offsetY = 1, .opacity = 0.04, .spreadRadius = 0},
                CoreShadowLayer{.blurRadius = 1, .inset = false, .offsetX = 0, .offsetY = 1, .opacity = 0.03, .spreadRadius = 0},
        };
        r.selectedShadows.shadows = CoreShadowLayersToToolkit::toValue(layers, toQt(token(T::shadow)), geometry, s);
        r.hoverOverlay = toQt(token(T::onSurface).scaleAlpha(toggleGroupHoverWash));
        // Reads the optional filled on the line before, so these two assignments must stay in this
        // order.
        r.hoverOverlayRest = transparentTwin(*r.hoverOverlay);
    }

    r.itemRadius.radius = CoreBorderRadiusToToolkit::toValue(
            chain.itemBorderRadius.value_or(row.itemBorderRadius.value_or(CoreBorderRadius{6, 6, 6, 6})), geometry);
    r.itemPadding = CoreEdgeInsetsToToolkit::toValue(
                            chain.itemPadding.value_or(row.itemPadding.value_or(CoreEdgeInsets(2, 0, 2, 0))), geometry)
                    * s;
    // Label padding has no size row to consult: it is the caller's value or this default.
    const CoreEdgeInsets labelPadding = chain.labelPadding.value_or(CoreEdgeInsets(8, 0, 8, 0));
    r.labelPadding = QMarginsF(labelPadding.left(), labelPadding.top(), labelPadding.right(), labelPadding.bottom()) * s;
    // One number serves as height and minimum width, so an option is never asked to be narrower
    // than it is tall. With nothing set by caller or row and a scaling of 1.5, both are 32 * 1.5 =
    // 48.
    r.itemHeight = r.itemMinWidth = chain.itemHeight.value_or(row.itemHeight.value_or(32)) * s;
    r.gap = chain.itemSpacing.value_or(2) * s;

    r.iconSize = toggleGroupIconSize;
    r.iconColor = toQt(token(enabled ? T::onSurfaceVariant : T::disabledContent));
    r.selectedIconColor = toQt(token(enabled ? T::onSurface : T::disabledContent));

    CoreTextStyle label, selectedLabel;
    if (enabled) {
        label = toggleGroupLabelBase(T::onSurfaceVariant).merge(row.labelStyle).merge(chain.labelStyle);
        // The heavier weight goes on after the row's style but before the caller's, so it replaces
        // a weight from the row while the caller's selected style still has the last word.
        selectedLabel = toggleGroupSemiBold(toggleGroupLabelBase(T::onSurface).merge(row.selectedLabelStyle))
                                .merge(chain.selectedLabelStyle);
    } else {
        label = toggleGroupLabelBase(T::disabledContent).merge(row.disabledLabelStyle).merge(chain.disabledLabelStyle);
        // When disabled, the selected label is the plain disabled label with weight 600 set last,
        // so that weight holds even over one in the caller's disabled style. The caller's selected
        // label style is not consulted here.
        selectedLabel = toggleGroupSemiBold(label);
    }
    const auto convert = [&](const CoreTextStyle& text) {
        return DisplayTextStyle{CoreTextStyleToToolkit::toValue(text, theme, toQt(text.color.value_or(CoreColor())))};
    };
    r.labelStyle = convert(label);
    r.selectedLabelStyle = convert(selectedLabel);

    r.duration = MotionRules::resolveMotionDuration(reducedMotion, 150ms);
    // The fields are listed as both x values and then both y values: the control points are (0.42,
    // 0) and (0.58, 1), a symmetric ease in and out.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});

    // Handed on as a CoreColor, not as a QColor like the option fills, because the container's
    // style record holds design values.
    r.containerStyle.backgroundColor = container;
    r.containerStyle.borderRadius = chain.borderRadius.value_or(row.borderRadius.value_or(CoreBorderRadius{10, 10, 10, 10}));
    r.containerStyle.borderWidth = 0;
    r.containerStyle.padding = chain.padding.value_or(row.padding.value_or(CoreEdgeInsets(4, 4, 4, 4)));

    // An opacity of 1 asks for no extra fading when disabled, since the disabled colours chosen
    // above already show that state.
    const ResolvedClickable clickable =
            resolveClickable(theme, reducedMotion, CoreClickableStyle{.disabledOpacity = 1.0});
    r.clickableStyle = ClickablePressStyle{.pressedScale = clickable.pressedScale,
                                           .pressedOffset = clickable.pressedOffset,
                                           .disabledOpacity = clickable.disabledOpacity,
                                           .pressDurationMs = int(clickable.pressDuration.count())};
    return r;
}

bool toggleGroupSelects(const QVariant& optionValue, const QVariant& groupValue)
{
    // Two invalid values also compare equal here, so an option without a value is selected while
    // the group has none.
    if (optionValue.metaType() == groupValue.metaType())
        return optionValue == groupValue;
    // Of values of different kinds only numbers may be equal (QML hands them over as int or double);
    // QVariant's own comparison would also let the text "2" equal 2.
    const QJsonValue option = QJsonValue::fromVariant(optionValue);
    // An int 2 and a double 2.0 both become the JSON number 2 and match. The boolean true against
    // 1 does not: it is no JSON number, so the first test already fails.
    return option.isDouble() && option == QJsonValue::fromVariant(groupValue);
}

} // namespace varnel::vexa_kit
