#pragma once
// The check box's look for a theme, size and caller style: the box of each value and of the disabled
// box, the check and mixed marks, the hover and press wash around the box, the ring, and the texts.
// The box styles are records for the outlined container; the marks and the wash are drawn by the view.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/checkbox/core_checkbox_style.h"
#include "vexa_core/component/contracts/clickable/core_clickable_style.h"
#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_style.h"
#include "vexa_core/size/core_component_size.h"

#include <QColor>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedCheckbox {
    // The check mark; its size is before scaling (the icon view scales it).
    vexa_core::CoreIconStyle iconStyle;
    vexa_core::CoreIconStyle disabledIconStyle;
    QColor iconColor;
    QColor disabledIconColor;
    QColor mixedMarkColor;
    QColor disabledMixedMarkColor;
    double mixedMarkWidth = 0;
    double mixedMarkHeight = 0;
    ToolkitBorderRadius mixedMarkRadius;
    double gap = 0;
    vexa_core::CoreClickableStyle clickableStyle;
    vexa_core::CoreFocusOutlineStyle focusOutline;
    std::chrono::milliseconds duration{0};
    vexa_core::CoreOutlinedContainerStyle checkedBox;
    vexa_core::CoreOutlinedContainerStyle uncheckedBox;
    vexa_core::CoreOutlinedContainerStyle disabledBox;
    QColor restLayerColor;
    QColor hoverLayerColor;
    QColor pressedLayerColor;
    double stateLayerOutset = 0;
    ToolkitBorderRadius stateLayerRadius;
    ToolkitTextStyle labelStyle;
    ToolkitTextStyle disabledLabelStyle;
    ToolkitTextStyle descriptionStyle;
    ToolkitTextStyle disabledDescriptionStyle;
    double minHeight = 0;

    // A disabled box looks the same whatever the value; an enabled one is filled when checked or mixed.
    const vexa_core::CoreOutlinedContainerStyle& boxFor(bool enabled, bool checkedOrMixed) const;
    // Press wins over hover; a disabled box shows no wash.
    QColor layerColorFor(bool enabled, bool hovered, bool pressed) const;

    bool operator==(const ResolvedCheckbox&) const = default;
};

ResolvedCheckbox resolveCheckbox(const ThemeData& theme, bool reducedMotion,
                                 const std::optional<vexa_core::CoreCheckboxStyle>& style,
                                 vexa_core::CoreComponentSize size);

} // namespace varnel::vexa_kit
