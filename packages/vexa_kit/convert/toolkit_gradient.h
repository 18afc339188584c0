#pragma once
// A gradient fill as the kit's painters take it. Positions are relative to the painted box, so one
// value serves every size; `toQGradient` places it in a concrete rectangle. Beyond the ends the edge
// colours continue (pad spread).

#include "vexa_kit/convert/core_alignment_to_toolkit.h"

#include <QGradient>

namespace varnel::vexa_kit {

struct ToolkitGradient {
    enum class Type { linear, radial };

    Type type = Type::linear;
    // Linear: the line from `begin` to `end`.
    ToolkitAlignmentDirectional begin{-1, 0};
    ToolkitAlignmentDirectional end{1, 0};
    // Radial: a circle of `radius` × the box's shorter side around `center`, focused on the centre
    // with `focalRadius`.
    ToolkitAlignmentDirectional center{0, 0};
    double radius = 0.5;
    double focalRadius = 0;
    QGradient::Spread spread = QGradient::PadSpread;
    QGradientStops stops;

    QGradient toQGradient(const QRectF& rect,
                          vexa_core::CoreTextDirection direction = vexa_core::CoreTextDirection::ltr) const;

    bool operator==(const ToolkitGradient&) const = default;
};

} // namespace varnel::vexa_kit
