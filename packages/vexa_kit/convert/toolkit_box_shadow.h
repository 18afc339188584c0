#pragma once
// A box shadow as the kit's painters draw it. The blur radius follows the usual box-shadow rule: the
// painted Gaussian has sigma = blurRadius × 0.57735 + 0.5.

#include <QColor>
#include <QPointF>

namespace varnel::vexa_kit {

struct ToolkitBoxShadow {
    QColor color;
    QPointF offset;
    double spreadRadius = 0;
    double blurRadius = 0;
    // Drawn inside the shape (inner blur) rather than around it.
    bool inset = false;

    bool operator==(const ToolkitBoxShadow&) const = default;
};

} // namespace varnel::vexa_kit
