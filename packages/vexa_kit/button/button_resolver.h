#pragma once
// Everything a button draws, from its style chain (the component theme's base and variant entries,
// then the caller's style) over the variant and size rows. The per-state colours are plain functions
// of a state set, so the whole look is tested without a window.

#include "vexa_kit/button/button_states.h"
#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/button/core_button_shape.h"
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/button/core_button_variant.h"
#include "vexa_core/effect/core_state_layer.h"
#include "vexa_core/size/core_component_size.h"

#include <QColor>
#include <QEasingCurve>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

// The box behind the content for one state set. No border colour: no border is drawn.
struct ButtonDecoration {
    QColor background;
    std::optional<QColor> borderColor;
    double borderWidth = 0;
    ToolkitBorderRadius borderRadius;

    bool operator==(const ButtonDecoration&) const = default;
};

struct ButtonIconTheme {
    double size = 0;
    QColor color;

    bool operator==(const ButtonIconTheme&) const = default;
};

// The colours the state functions choose from, already resolved against the scheme. Backgrounds
// carry the glass fill opacity; borders do not.
struct ButtonPalette {
    QColor background;
    QColor foreground;
    std::optional<QColor> iconColor;
    std::optional<QColor> border;
    std::optional<QColor> hoverBackground;
    std::optional<QColor> hoverForeground;
    std::optional<QColor> hoverIconColor;
    std::optional<QColor> hoverBorder;
    std::optional<QColor> pressedBackground;
    std::optional<QColor> pressedForeground;
    std::optional<QColor> disabledBackground;
    std::optional<QColor> disabledBorder;
    std::optional<QColor> focusBackground;
    bool focusFill = false;
    std::optional<vexa_core::CoreStateLayer> stateLayer;
    QColor disabledContent;

    // The caller's colours (the chain's), which win over the rows'.
    std::optional<QColor> chainBackground;
    std::optional<QColor> chainHoverBackground;
    std::optional<QColor> chainForeground;
    std::optional<QColor> chainHoverForeground;
    std::optional<QColor> chainBorder;
    std::optional<QColor> labelOverride;
    // The icon styles' own colours, which win in every state.
    std::optional<QColor> leadingIconColor;
    std::optional<QColor> trailingIconColor;
    // A filled button's border goes through the surface-stroke rule: the material may draw its own edge.
    bool strokeHidden = false;

    bool operator==(const ButtonPalette&) const = default;
};

struct ResolvedButton {
    ButtonPalette palette;
    ToolkitTextStyle labelStyle;  // colour from labelColor()
    double iconSize = 0;
    double trailingIconSize = 0;

    double minHeight = 0;
    std::optional<double> width;
    std::optional<double> minWidth;
    QMarginsF padding;
    double gap = 0;
    double borderWidth = 0;
    ToolkitBorderRadius borderRadius;
    ToolkitBorderRadius surfaceRadius;
    bool dashed = false;
    QColor dashColor;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    ResolvedFocusOutline focusOutline;
    QPointF pressedOffset;
    std::chrono::milliseconds pressDuration{0};
    double pressedScale = 0.95;
    QList<ToolkitBoxShadow> shadows;  // empty: none
    std::optional<double> blur;
    std::optional<double> saturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;

    ButtonDecoration decoration(const ButtonStates& states) const;
    QColor labelColor(const ButtonStates& states) const;
    ButtonIconTheme iconTheme(const ButtonStates& states) const;
    ButtonIconTheme trailingIconTheme(const ButtonStates& states) const;
    // Blur above 0 or a sheen: the button sits in a glass layer.
    bool glass() const { return blur.value_or(0) > 0 || sheen.has_value(); }

    bool operator==(const ResolvedButton&) const = default;
};

// `depth` is the glass nesting where the button sits (SurfaceDepth::of), `reducedMotion` and
// `rightToLeft` the rules in force there.
ResolvedButton resolveButton(const ThemeData& theme, int depth, bool reducedMotion, bool rightToLeft,
                             const std::optional<vexa_core::CoreButtonStyle>& style, vexa_core::CoreButtonShape shape,
                             vexa_core::CoreComponentSize size, vexa_core::CoreButtonVariant variant);

// `foreground` at `opacity` laid over `background`, as a translucent state layer is painted.
QColor blendStateLayer(const QColor& foreground, double opacity, const QColor& background);

} // namespace varnel::vexa_kit
