#pragma once
// Design-core alignments keep their reading-direction meaning in the kit: x counts from the start
// edge, so the point only becomes left or right once the text direction is known (at paint or
// layout time).

#include "vexa_core/component/contracts/layout/core_alignment.h"
#include "vexa_core/component/contracts/layout/core_text_direction.h"

#include <QPointF>
#include <QRectF>

namespace varnel::vexa_kit {

// x = -1 is the start edge, +1 the end edge; y = -1 the top, +1 the bottom.
struct ToolkitAlignmentDirectional {
    double start = 0;
    double y = 0;

    // The same point with x counted from the left edge (-1 left, +1 right).
    QPointF resolve(vexa_core::CoreTextDirection direction) const;
    // Where the point lies in a box, as fractions of its width and height (0..1 from the top left).
    QPointF fractionIn(vexa_core::CoreTextDirection direction) const;
    QPointF withinRect(const QRectF& rect, vexa_core::CoreTextDirection direction) const;

    bool operator==(const ToolkitAlignmentDirectional&) const = default;
};

ToolkitAlignmentDirectional coreAlignmentToToolkit(const vexa_core::CoreAlignment& alignment);

} // namespace varnel::vexa_kit
