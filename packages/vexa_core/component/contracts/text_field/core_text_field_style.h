#pragma once
// The single- or multi-line TextField, also the Select's trigger. Its base `textStyle` replaces the
// size row's rather than merging with it; placeholder and value styles merge over that base.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/effect/core_state_layer.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_align.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_TEXT_FIELD_STYLE_FIELDS(X)                                                           \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(borderColor, CoreColor, replace)                                                                   \
    X(focusedBorderColor, CoreColor, replace)                                                            \
    X(hoverBorderColor, CoreColor, replace)                                                              \
    X(stateLayer, CoreStateLayer, replace)                                                               \
    X(borderWidth, double, replace)                                                                      \
    X(focusedBorderWidth, double, replace)                                                               \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(minHeight, double, replace)                                                                        \
    X(height, double, replace)                                                                           \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(labelPadding, CoreEdgeInsets, replace)                                                             \
    X(supportingPadding, CoreEdgeInsets, replace)                                                        \
    X(featureGap, double, replace)                                                                       \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(textAlign, CoreTextAlign, replace)                                                                 \
    X(focusOutlineStyle, CoreFocusOutlineStyle, nested)                                                  \
    X(textStyle, CoreTextStyle, replace)                                                                 \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(placeholderStyle, CoreTextStyle, nested)                                                           \
    X(valueStyle, CoreTextStyle, nested)                                                                 \
    X(supportingStyle, CoreTextStyle, nested)                                                            \
    X(errorStyle, CoreTextStyle, nested)                                                                 \
    X(buttonStyle, CoreButtonStyle, nested)

struct CoreTextFieldStyle {
    VARNEL_STYLE_RECORD(CoreTextFieldStyle, VARNEL_CORE_TEXT_FIELD_STYLE_FIELDS)

    // The size row. It carries a minimum height rather than a fixed one, so a multi-line field grows.
    static const CoreTextFieldStyle& sizeDefaults(CoreComponentSize size);

    // A style's own padding wins. Otherwise a single-line field with neither height set centres its
    // text in the row's height, so the row's top and bottom padding drop to 0. Without a style padding
    // the variant's horizontal padding, if any, replaces left and right.
    static CoreEdgeInsets contentPadding(std::optional<double> minHeight, std::optional<double> height,
                                         const CoreEdgeInsets& rowPadding, bool singleLine,
                                         const std::optional<CoreEdgeInsets>& padding,
                                         std::optional<double> variantHorizontalPadding = std::nullopt);
};

} // namespace varnel::vexa_core
