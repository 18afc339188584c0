#pragma once
// What every row of a tree draws, from the caller's style over the tree's defaults: the measures
// (scaled), the row fills, the label styles, the icon themes of branches, leaves and the chevron,
// the chevron's turn and its duration through the reduced-motion rule, and the rename editor's field.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/tree/core_tree_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <chrono>
#include <memory>
#include <optional>

namespace varnel::vexa_core {
struct CoreTextFieldStyle;
} // namespace varnel::vexa_core

namespace varnel::vexa_kit {

struct TreeIconTheme {
    double size = 0;
    QColor color;

    bool operator==(const TreeIconTheme&) const = default;
};

struct ResolvedTree {
    double indent = 0;
    QMarginsF padding;
    double rowHeight = 0;
    double rowGap = 0;
    // One radius for every corner, as the rows draw it.
    double radius = 0;
    TreeIconTheme branchIconStyle;
    TreeIconTheme leafIconStyle;
    std::chrono::milliseconds motionDuration{0};
    QEasingCurve curve;
    double expandedTurns = 0;
    QColor selectedColor;
    QColor dropHighlightColor;
    QColor accentColor;
    // None: hovering draws nothing.
    std::optional<QColor> hoverColor;
    ToolkitTextStyle labelStyle;
    ToolkitTextStyle selectedLabelStyle;
    TreeIconTheme chevronIconStyle;
    double chevronSlot = 0;
    double gap = 0;
    double trailingGap = 0;
    // Rows do not shrink when pressed.
    double pressedScale = 1;
    // The drag proxy's row: the scheme's surface, lifted by one soft shadow.
    QColor proxySurfaceColor;
    ToolkitBoxShadow proxyShadow;
    // The rename editor's field, from the unconverted label style.
    std::shared_ptr<const vexa_core::CoreTextFieldStyle> renameFieldStyle;

    bool operator==(const ResolvedTree& other) const;
};

ResolvedTree resolveTree(const ThemeData& theme, bool reducedMotion,
                         const std::optional<vexa_core::CoreTreeStyle>& style);

} // namespace varnel::vexa_kit
