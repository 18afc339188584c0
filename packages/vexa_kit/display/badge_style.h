/*
 * Carries a finished badge from resolveBadge to QML as one plain value. Some entries are read
 * straight from the fields; the border, corners, padding, duration, shadows and glass go through
 * getters that turn C++ types into ones QML can bind, or fill in for an absent border. The value
 * holds no link to the theme, so a change there needs a new resolve.
 */
#pragma once
// What a badge draws for its form, size and tone: its box, its resting, hovered and pressed fills,
// the status dot, border, icon and label styles, the motion between fills and its cast shadows.

#include "vexa_kit/display/display_glass.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/badge/core_badge_form.h"
#include "vexa_core/component/contracts/badge/core_badge_style.h"
#include "vexa_core/component/contracts/badge/core_badge_tone.h"
#include "vexa_core/size/core_component_size.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QMetaType>
#include <chrono>
#include <limits>
#include <optional>

namespace varnel::vexa_kit {

// BadgeStyle::resolved() compares against a default-made value, so the defaults below double as
// the mark of a badge not yet resolved. A new field needs an equality operator, or the defaulted
// comparison is lost.
struct ResolvedBadge {
    Q_GADGET
    Q_PROPERTY(double minWidth MEMBER minWidth)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double maxWidth MEMBER maxWidth)
    Q_PROPERTY(double maxHeight MEMBER maxHeight)
    Q_PROPERTY(double dotDiameter MEMBER dotDiameter)
    Q_PROPERTY(QColor dotColor MEMBER dotColor)
    Q_PROPERTY(QColor restingBackground MEMBER restingBackground)
    Q_PROPERTY(QColor hoveredBackground MEMBER hoveredBackground)
    Q_PROPERTY(QColor pressedBackground MEMBER pressedBackground)
    Q_PROPERTY(QColor borderColor READ drawnBorderColor)
    Q_PROPERTY(double borderWidth READ drawnBorderWidth)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners)
    Q_PROPERTY(double radius READ radius)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList castShadows READ castShadowList)
    Q_PROPERTY(bool glass READ glass)
    // The glass layer's values; undefined when absent.
    Q_PROPERTY(QVariant blur READ blurValue)
    Q_PROPERTY(QVariant sheen READ sheenValue)

public:
    // resolveBadge leaves this at 0 for a label; only its height has a lower bound.
    double minWidth = 0;
    double minHeight = 0;
    // Infinite means unbounded; of the three forms only the dot sets a maximum.
    double maxWidth = std::numeric_limits<double>::infinity();
    double maxHeight = std::numeric_limits<double>::infinity();
    // The leading dot inside a badge; the dot form takes its size from the bounds above.
    double dotDiameter = 0;
    // Invalid until resolved. With neither a dot colour nor a foreground, resolveBadge stores a
    // transparent one, which still differs from this default.
    QColor dotColor;
    QColor restingBackground;
    QColor hoveredBackground;
    QColor pressedBackground;
    // Absent: no border.
    std::optional<QColor> borderColor;
    QColor iconColor;
    // May be above 0 without a border; read drawnBorderWidth() for what is painted.
    double borderWidth = 0;
    // Already multiplied by the theme's scaling, like the padding.
    ToolkitBorderRadius borderRadius;
    QMarginsF padding;
    double gap = 0;
    double iconSize = 0;
    DisplayTextStyle textStyle;
    std::chrono::milliseconds duration{0};
    QEasingCurve curve;
    QList<ToolkitBoxShadow> castShadows;
    // Has already scaled the three fills above when resolveBadge made them, so they must not go
    // through it again.
    DisplayGlass glassLayer;

    // QML gets a transparent colour rather than an empty value when there is no border.
    QColor drawnBorderColor() const { return borderColor.value_or(QColor(Qt::transparent)); }
    double drawnBorderWidth() const { return borderColor ? borderWidth : 0; }
    SurfaceCorners corners() const { return {borderRadius}; }
    // Qt Quick's rectangle rounds every corner alike: the top-left one stands for them.
    double radius() const { return borderRadius.topLeft; }
    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    int durationMs() const { return int(duration.count()); }
    BoxShadowList castShadowList() const { return {castShadows}; }
    bool glass() const { return glassLayer.drawn(); }
    QVariant blurValue() const { return glassLayer.blurValue(); }
    QVariant sheenValue() const { return glassLayer.sheenValue(); }
    bool operator==(const ResolvedBadge&) const = default;
};

// `depth` is the glass nesting where the badge sits, `reducedMotion` the rule in force there.
ResolvedBadge resolveBadge(const ThemeData& theme, int depth, bool reducedMotion,
                           const std::optional<vexa_core::CoreBadgeStyle>& style, vexa_core::CoreBadgeForm form,
                           vexa_core::CoreComponentSize size, vexa_core::CoreBadgeTone tone);

} // namespace varnel::vexa_kit

// Stands outside the namespace because the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedBadge)
