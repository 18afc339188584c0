#pragma once
// Everything a text field draws, from the caller's style over the size and variant rows, resolved
// against the theme where the field sits. The decoration, the front border shown while focused, the
// typed text's style and the icon themes depend on the interaction states and are plain functions of
// a state set, so the whole look is tested without a window.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"
#include "vexa_core/component/contracts/form_label/core_form_label_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_variant.h"
#include "vexa_core/effect/core_state_layer.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/typography/core_text_align.h"

#include <QColor>
#include <QMarginsF>
#include <limits>
#include <optional>

namespace varnel::vexa_kit {

// The interaction states of a text input. Disabled wins over the others.
struct TextFieldStates {
    bool disabled = false;
    bool focused = false;
    bool hovered = false;
    bool pressed = false;

    bool operator==(const TextFieldStates&) const = default;
};

// A box: fill, border (none: no border) and corners.
struct TextFieldDecoration {
    QColor fill;
    std::optional<QColor> borderColor;
    double borderWidth = 0;
    ToolkitBorderRadius borderRadius;

    bool operator==(const TextFieldDecoration&) const = default;
};

struct TextFieldIconTheme {
    double size = 0;
    QColor color;

    bool operator==(const TextFieldIconTheme&) const = default;
};

// Height limits of the box: a fixed height is a tight range.
struct TextFieldHeightConstraints {
    double minHeight = 0;
    double maxHeight = std::numeric_limits<double>::infinity();

    bool operator==(const TextFieldHeightConstraints&) const = default;
};

struct ResolvedTextField {
    // The colours the state functions choose from, resolved; fills carry the surface opacity.
    struct Palette {
        QColor fill;
        QColor hoverFill;
        QColor disabledFill;
        QColor border;
        QColor hoverBorder;
        QColor focusBorder;
        QColor disabledBorder;
        // The caller's rest border, which wins whenever the field is neither focused nor hovered.
        std::optional<QColor> chainBorder;
        std::optional<vexa_core::CoreStateLayer> stateLayer;
        QColor stateLayerColour;
        QColor valueColour;
        QColor disabledValueColour;
        // A colour the caller's value style sets, which wins in every state.
        std::optional<QColor> valueOverride;
        // The content surface draws its own edge: borders go clear.
        bool strokeHidden = false;

        bool operator==(const Palette&) const = default;
    };

    Palette palette;
    double borderWidth = 0;
    double focusBorderWidth = 0;
    // A thicker border is drawn in front while focused.
    bool focusBorder = false;
    ToolkitBorderRadius borderRadius;

    std::optional<double> surfaceBlur;
    std::optional<double> surfaceSaturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;

    ToolkitTextStyle valueBaseStyle;  // colour from valueStyle()
    ToolkitTextStyle placeholderStyle;
    vexa_core::CoreFormLabelStyle labelStyle;
    ToolkitTextStyle affixStyle;
    ToolkitTextStyle errorStyle;
    double iconSize = 0;
    QColor iconColor;

    QColor cursorColor;
    QColor selectionColor;
    QColor backgroundCursorColor;

    std::optional<double> height;
    std::optional<double> minHeight;
    QMarginsF contentPadding;
    QMarginsF labelPadding;
    QMarginsF messagePadding;
    QMarginsF scrollPadding;
    double gap = 0;
    double cursorWidth = 0;
    double cursorRadius = 0;
    vexa_core::CoreFocusOutlineStyle focusOutline;
    vexa_core::CoreTextAlign textAlign = vexa_core::CoreTextAlign::start;
    // Both always centre.
    Qt::Alignment textAlignVertical = Qt::AlignVCenter;
    Qt::Alignment crossAxisAlignment = Qt::AlignVCenter;

    TextFieldDecoration decoration(const TextFieldStates& states) const;
    // The border in front of the content; none unless focused with a thicker focus border.
    std::optional<TextFieldDecoration> activeDecoration(const TextFieldStates& states) const;
    ToolkitTextStyle valueStyle(const TextFieldStates& states) const;
    TextFieldIconTheme prefixIconTheme(const TextFieldStates& states) const;
    TextFieldIconTheme suffixIconTheme(const TextFieldStates& states) const;
    QColor borderColor(const TextFieldStates& states) const;

    bool operator==(const ResolvedTextField&) const = default;
};

// `depth` is the glass nesting where the field sits (SurfaceDepth::of); `singleLine` is a `maxLines`
// of 1.
ResolvedTextField resolveTextField(const ThemeData& theme, int depth, bool enabled, bool hasError, bool singleLine,
                                   vexa_core::CoreComponentSize size,
                                   const std::optional<vexa_core::CoreTextFieldStyle>& style,
                                   std::optional<vexa_core::CoreTextFieldVariant> variant);

// A fixed height (at least `minHeight`) is tight; otherwise at least `minHeight`, or 0.
TextFieldHeightConstraints textFieldHeightConstraints(std::optional<double> height, std::optional<double> minHeight);

} // namespace varnel::vexa_kit
