#pragma once
// How the surface views blend values in their animations: colours per channel (alpha included,
// not premultiplied), corner radii per corner.

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"

#include <QColor>

namespace varnel::vexa_kit {

QColor lerpSurfaceColour(const QColor& a, const QColor& b, double t);
ToolkitBorderRadius lerpSurfaceRadius(const ToolkitBorderRadius& a, const ToolkitBorderRadius& b, double t);

} // namespace varnel::vexa_kit
