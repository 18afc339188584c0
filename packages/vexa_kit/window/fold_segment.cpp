/*
 * Fits a box's children into one display segment and narrows the media data they read to match. A
 * rebuild picks the segment from the fold layout, the box's rectangle and the alignment, publishes
 * the cut data, and then moves the children if the inset changed. Between rebuilds, added children
 * and size changes reuse the stored inset. The static functions hold the geometry and need no
 * FoldSegment instance.
 */
#include "vexa_kit/window/fold_segment.h"

#include "vexa_kit/window/fold_scope.h"

#include <QGuiApplication>
#include <algorithm>

namespace varnel::vexa_kit {

FoldSegment::FoldSegment(QQuickItem* parent) : FoldBox(parent)
{
    // The box built before this part of it existed.
    if (parent)
        built();
}

void FoldSegment::setAlignment(const QPointF& alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    // Rebuilds before the signal, so a handler of alignmentChanged already sees the matching
    // inset.
    built();
    emit alignmentChanged();
}

FoldSegment::Placement FoldSegment::place(const vexa_core::CoreFoldLayout& layout, const std::optional<QRectF>& rect,
                                          vexa_core::CoreTextDirection direction, QPointF alignment)
{
    if (!rect)
        return {};
    const vexa_core::CoreViewportRect viewport{rect->left(), rect->top(), rect->width(), rect->height()};
    const std::optional<int> index = layout.segmentIndexAligned(direction, viewport, alignment.x(), alignment.y());
    if (!index)
        return {};
    const vexa_core::CoreViewportRect& s = layout.segments().at(*index);
    const QRectF segment(s.left, s.top, s.width, s.height);
    // The inset is what the segment cuts off each side. A box from x = 100 to 700 kept to a
    // segment from 0 to 400 is clipped to 100 to 400, so its left inset is 0 and its right inset
    // is 300.
    const QRectF clipped = rect->intersected(segment);
    // A box with no area inside the chosen segment is left whole; insetting it would leave its
    // children no room.
    if (clipped.width() <= 0 || clipped.height() <= 0)
        return {};
    return {QMarginsF(clipped.left() - rect->left(), clipped.top() - rect->top(), rect->right() - clipped.right(),
                      rect->bottom() - clipped.bottom()),
            segment};
}

MediaData FoldSegment::within(const MediaData& data, const QRectF& segment)
{
    MediaData cut = data;
    cut.displayFeatures.clear();
    for (const DisplayFeature& feature : data.displayFeatures)
        if (segment.intersects(feature.bounds))
            cut.displayFeatures.append(feature);
    // Each side loses the distance between the window's edge and the segment's. With a window 800
    // wide and 24 of padding left and right, the segment from 0 to 400 keeps left 24, while its
    // right becomes max(0, 24 - 400) = 0.
    const auto cutPadding = [&](const MediaPadding& p) {
        return MediaPadding{std::max(0.0, p.left - segment.left()), std::max(0.0, p.top - segment.top()),
                            std::max(0.0, p.right - (data.size.width() - segment.right())),
                            std::max(0.0, p.bottom - (data.size.height() - segment.bottom()))};
    };
    cut.padding = cutPadding(data.padding);
    cut.viewPadding = cutPadding(data.viewPadding);
    return cut;
}

QRectF FoldSegment::rectAt(QQuickItem* item, QPointF point) { return rectAtIn(MediaDataScope::maybeOf(item), point); }

QRectF FoldSegment::rectAtIn(const std::optional<MediaData>& media, QPointF point)
{
    const vexa_core::CoreFoldLayout layout = FoldScope::ofMedia(media);
    if (layout.segments().size() >= 2) {
        const vexa_core::CoreViewportRect& s = layout.segments().at(*layout.segmentIndexAt(point.x(), point.y()));
        return {s.left, s.top, s.width, s.height};
    }
    // An undivided window counts as one segment starting at the origin.
    return {QPointF(), media ? media->size : QSizeF(0, 0)};
}

void FoldSegment::built()
{
    const auto direction = qGuiApp && qGuiApp->layoutDirection() == Qt::RightToLeft ? vexa_core::CoreTextDirection::rtl
                                                                                     : vexa_core::CoreTextDirection::ltr;
    const Placement placement = place(layout(), rect(), direction, alignment_);
    const std::optional<MediaData>& data = media();
    // Published before the inset check below, because the media data can change while the inset
    // stays the same. Without a segment the data passes through uncut.
    published_.set(data && placement.segment ? std::optional(within(*data, *placement.segment)) : data);
    if (placement.inset == inset_)
        return;
    // Stored before the loop, since layOut() reads the inset from this field.
    inset_ = placement.inset;
    for (QQuickItem* child : childItems())
        layOut(child);
    emit insetChanged();
}

void FoldSegment::layOut(QQuickItem* child) const
{
    child->setPosition({inset_.left(), inset_.top()});
    // The size can shrink while an older inset is still in force: a width of 200 with a right
    // inset of 300 gives 0 here, not -100.
    child->setSize({std::max(0.0, width() - inset_.left() - inset_.right()),
                    std::max(0.0, height() - inset_.top() - inset_.bottom())});
}

void FoldSegment::itemChange(ItemChange change, const ItemChangeData& value)
{
    FoldBox::itemChange(change, value);
    // A rebuild lays out children only when the inset changes, so one that arrives later has to be
    // placed here.
    if (change == ItemChildAddedChange)
        layOut(value.item);
}

void FoldSegment::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    FoldBox::geometryChange(newGeometry, oldGeometry);
    // Children are placed in the box's own coordinates, so a pure move leaves their geometry as it
    // is.
    if (newGeometry.size() != oldGeometry.size())
        for (QQuickItem* child : childItems())
            layOut(child);
}

} // namespace varnel::vexa_kit
