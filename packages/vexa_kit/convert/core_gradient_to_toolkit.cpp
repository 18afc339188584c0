/*
 * Works in two steps: `toValue` fixes the colours against one scheme, and `toQGradient` later
 * turns the alignments into points of a rectangle. A new scheme therefore needs a new conversion,
 * while a new size or text direction needs just another `toQGradient`.
 */
#include "vexa_kit/convert/core_gradient_to_toolkit.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>

namespace varnel::vexa_kit {

using vexa_core::CoreColor;

QGradient ToolkitGradient::toQGradient(const QRectF& rect, vexa_core::CoreTextDirection direction) const
{
    QGradient gradient;
    if (type == Type::radial) {
        const QPointF centre = center.withinRect(rect, direction);
        const double side = std::min(rect.width(), rect.height());
        // With the default radius of 0.5, a 200 × 100 box has side 100 and gets a circle of radius
        // 50. Assigning to the base class loses nothing, since QGradient itself holds the
        // geometry.
        gradient = QRadialGradient(centre, radius * side, centre, focalRadius * side);
    } else {
        gradient = QLinearGradient(begin.withinRect(rect, direction), end.withinRect(rect, direction));
    }
    gradient.setSpread(spread);
    gradient.setStops(stops);
    return gradient;
}

ToolkitGradient CoreGradientToToolkit::toValue(const vexa_core::CoreGradient& gradient,
                                               const vexa_core::ResolvedColorScheme& scheme, double alphaScale)
{
    ToolkitGradient result;
    // A radial gradient takes just its type and stops from the core value; centre and radii keep
    // their defaults.
    if (gradient.type == vexa_core::CoreGradientType::radial) {
        result.type = ToolkitGradient::Type::radial;
    } else {
        result.begin = coreAlignmentToToolkit(gradient.begin);
        result.end = coreAlignmentToToolkit(gradient.end);
    }
    // One stop per colour; a longer list on either side has nothing to pair with.
    const qsizetype count = std::min(gradient.colors.size(), gradient.stops.size());
    for (qsizetype i = 0; i < count; ++i) {
        const CoreColor color = alphaScale != 1 ? gradient.colors[i].scaleAlpha(alphaScale) : gradient.colors[i];
        result.stops.append({gradient.stops[i], CoreColorToToolkit::toValue(scheme.resolve(color))});
    }
    return result;
}

} // namespace varnel::vexa_kit
