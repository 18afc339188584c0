/*
 * Turns a start-based alignment into a point in a box: x is flipped for right-to-left text, -1..1
 * is mapped to 0..1, and that fraction is applied to the rectangle.
 */
#include "vexa_kit/convert/core_alignment_to_toolkit.h"

namespace varnel::vexa_kit {

using vexa_core::CoreTextDirection;

QPointF ToolkitAlignmentDirectional::resolve(CoreTextDirection direction) const
{
    return QPointF(direction == CoreTextDirection::rtl ? -start : start, y);
}

QPointF ToolkitAlignmentDirectional::fractionIn(CoreTextDirection direction) const
{
    const QPointF resolved = resolve(direction);
    return QPointF((resolved.x() + 1) / 2, (resolved.y() + 1) / 2);
}

QPointF ToolkitAlignmentDirectional::withinRect(const QRectF& rect, CoreTextDirection direction) const
{
    const QPointF fraction = fractionIn(direction);
    // With left 10, width 200 and start 0.5, x is 160 left to right and 60 right to left.
    return QPointF(rect.left() + fraction.x() * rect.width(), rect.top() + fraction.y() * rect.height());
}

ToolkitAlignmentDirectional coreAlignmentToToolkit(const vexa_core::CoreAlignment& alignment)
{
    return {alignment.x, alignment.y};
}

} // namespace varnel::vexa_kit
