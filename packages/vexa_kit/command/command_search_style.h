#pragma once
// What the command search bar draws for its size and the caller's style: the bar's height, padding,
// corners and gap, the icon and placeholder styles, its fill and the wash layer of each state. The
// layers replace the alpha of "on-surface"; they do not multiply it.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/clickable/core_clickable_style.h"
#include "vexa_core/component/contracts/command/core_command_search_style.h"
#include "vexa_core/component/contracts/command/core_command_size.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QMetaType>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedCommandSearch {
    double height = 0;
    // Start, top, end, bottom when `directionalPadding`.
    QMarginsF padding;
    bool directionalPadding = false;
    double borderRadius = 0;
    double gap = 0;
    vexa_core::CoreClickableStyle clickableStyle;
    double iconSize = 0;
    QColor iconColor;
    DisplayTextStyle placeholderStyle;
    DisplayTextStyle disabledPlaceholderStyle;
    QColor backgroundColor;
    QColor disabledBackgroundColor;
    QColor hoverLayerColor;
    QColor focusLayerColor;
    QColor pressedLayerColor;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;

    // The wash of the present state: pressed over focused over hovered; none (transparent) at rest.
    QColor wash(bool hovered, bool focused, bool pressed) const;
    bool operator==(const ResolvedCommandSearch&) const = default;
};

ResolvedCommandSearch resolveCommandSearch(const ThemeData& theme, bool reducedMotion, vexa_core::CoreCommandSize size,
                                           const std::optional<vexa_core::CoreCommandSearchStyle>& style);

} // namespace varnel::vexa_kit
