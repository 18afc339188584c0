/*
 * Lays out children in wrapping runs. A pure function computes the rectangles and total size from
 * sizes alone; `updatePolish` measures the children, applies the result and reports the total as
 * the implicit size.
 */
#include "ui/agent/varnel_wrap_row.h"

#include <algorithm>

namespace varnel::ui {

// Sizes 40×20, 40×10 and 40×10 in a width of 100, spacing 10, run spacing 5: the second starts at
// 50 and is centred at y 5. The third would end at 140, so it opens a run at y 25; the total is
// 90×35.
VarnelWrapPlacement placeVarnelWrapRow(const QList<QSizeF>& sizes, std::optional<double> width, double spacing,
                                       double runSpacing)
{
    VarnelWrapPlacement placement{{}, QSizeF(0, 0)};
    double x = 0;
    double y = 0;
    double runHeight = 0;
    qsizetype runStart = 0;
    // Centres the run's children on its height.
    const auto closeRun = [&] {
        for (qsizetype i = runStart; i < placement.rects.size(); ++i)
            placement.rects[i].moveTop(y + (runHeight - placement.rects[i].height()) / 2);
    };
    for (const QSizeF& size : sizes) {
        const double w = width ? std::min(size.width(), *width) : size.width();
        const bool runEmpty = runStart == placement.rects.size();
        // A run's first child never wraps, so no run stays empty; an exact fit stays.
        if (!runEmpty && width && x + spacing + w > *width) {
            closeRun();
            y += runHeight + runSpacing;
            x = 0;
            runHeight = 0;
            runStart = placement.rects.size();
        } else if (!runEmpty) {
            x += spacing;
        }
        placement.rects << QRectF(x, y, w, size.height());
        x += w;
        runHeight = std::max(runHeight, size.height());
        placement.size.setWidth(std::max(placement.size.width(), x));
    }
    // The last run has no later wrap to centre it.
    closeRun();
    if (!sizes.isEmpty())
        placement.size.setHeight(y + runHeight);
    return placement;
}

VarnelWrapRow::VarnelWrapRow(QQuickItem* parent) : PlacingItem(parent) {}

void VarnelWrapRow::updatePolish()
{
    QList<QQuickItem*> placed;
    QList<QSizeF> sizes;
    for (QQuickItem* child : vexa_kit::visibleChildrenOf(this)) {
        const QSizeF size(child->implicitWidth(), child->implicitHeight());
        // Skipped before placing, so it adds no spacing either.
        if (size.width() <= 0 && size.height() <= 0)
            continue;
        placed << child;
        sizes << size;
    }
    const VarnelWrapPlacement placement = placeVarnelWrapRow(sizes, boundedWidth(), spacing_, runSpacing_);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QRectF& rect = placement.rects.at(i);
        placed.at(i)->setPosition(rect.topLeft());
        placed.at(i)->setSize(rect.size());
    }
    setImplicitSize(placement.size.width(), placement.size.height());
}

} // namespace varnel::ui
