/*
 * Computes the size limits and position of a floating panel inside its overlay, from the
 * configuration and sizes alone. popoverPanelConstraints() gives the limits, constrain() applies
 * them to a natural size, and placePopoverPanel() positions a panel of the resulting size. Each
 * axis is solved separately: align, flip if allowed and needed, then shift inside the margins.
 */
#include "vexa_kit/popover/popover_layout.h"

#include <algorithm>

namespace varnel::vexa_kit {

using vexa_core::CorePopoverConstraint;

namespace {

// One axis of the placement: the panel's low edge, whether it flipped, and the shift that brings it
// inside the margins.
struct PopoverAxisPlacement {
    double start = 0;
    bool flipped = false;
    // Kept apart from start; the caller adds the two.
    double shift = 0;
};

// Alignments run from -1 (low edge) through 0 (centre) to 1 (high edge). With attach 340 and
// extent 100, align -1 starts the panel at 340, 0 at 290 and 1 at 240.
PopoverAxisPlacement placePopoverAxis(double attach, double extent, double align, double anchorAlign,
                                      std::optional<double> anchorExtent, double marginLow, double marginHigh,
                                      double room, bool allowInvert)
{
    PopoverAxisPlacement axis;
    axis.start = attach - extent / 2 - align * extent / 2;
    double lo = axis.start - marginLow;
    double hi = axis.start + extent + marginHigh;
    if ((lo < 0 || hi > room) && allowInvert) {
        // Mirroring both alignments puts the panel on the other side of the anchor.
        axis.start = attach - extent / 2 + align * extent / 2;
        // Moves the attachment to the anchor's opposite edge. Take room 400, margins 8, an anchor
        // from 300 to 340 attached at 340, and a panel of 100 with align -1: it would end at 440,
        // so it flips to 240, less the anchor's 40, and spans 200 to 300. A centred anchor
        // alignment of 0 moves nothing.
        if (anchorExtent)
            axis.start -= *anchorExtent * anchorAlign;
        axis.flipped = true;
        lo = axis.start - marginLow;
        hi = axis.start + extent + marginHigh;
    }
    // The low side is tested first, so when both sides stick out the low edge is brought to its
    // margin. A start of -5 with a margin of 8 gives lo -13 and a shift of 13.
    if (lo < 0)
        axis.shift = -lo;
    else if (hi > room)
        axis.shift = room - hi;
    return axis;
}

} // namespace

QSizeF PopoverPanelConstraints::constrain(const QSizeF& natural) const
{
    // std::clamp needs ordered bounds, so the upper one is raised to the minimum; a minimum of 300
    // with a maximum of 200 yields 300.
    return {std::clamp(natural.width(), minWidth, std::max(minWidth, maxWidth)),
            std::clamp(natural.height(), minHeight, std::max(minHeight, maxHeight))};
}

QString PanelGeometry::toString() const
{
    return QStringLiteral("PanelGeometry(offset: (%1, %2), size: (%3, %4))")
            .arg(offset.x())
            .arg(offset.y())
            .arg(size.width())
            .arg(size.height());
}

PopoverPanelConstraints popoverPanelConstraints(const PopoverLayoutConfig& config, const QSizeF& overlay)
{
    PopoverPanelConstraints c{0, overlay.width(), 0, overlay.height()};
    if (config.anchorSize) {
        const double anchorWidth = config.anchorSize->width();
        switch (config.widthConstraint) {
        case CorePopoverConstraint::anchorFixedSize:
            c.minWidth = c.maxWidth = anchorWidth;
            break;
        case CorePopoverConstraint::anchorMinWidth:
            // Capped so the minimum cannot pass the maximum: an anchor 500 wide in an overlay of
            // 400 gives 400.
            c.minWidth = std::min(anchorWidth, c.maxWidth);
            break;
        case CorePopoverConstraint::anchorMaxWidth:
            c.maxWidth = std::min(anchorWidth, c.maxWidth);
            break;
        case CorePopoverConstraint::flexible:
            break;
        }
    }
    if (config.fitInsets) {
        // An overlay 800 high with insets of 40 and 300 leaves 460; insets larger than the overlay
        // leave 0.
        const double extent = std::max(0.0, overlay.height() - config.fitInsets->top() - config.fitInsets->bottom());
        c.maxHeight = std::min(c.maxHeight, extent);
        c.minHeight = std::min(c.minHeight, c.maxHeight);
    }
    return c;
}

PopoverPlacement placePopoverPanel(const PopoverLayoutConfig& config, const QSizeF& overlay, const QSizeF& panel)
{
    const QPointF a = config.alignment;
    const QPointF b = config.anchorAlignment;
    const QMarginsF& m = config.marginInsets;
    QPointF offset = config.offset.value_or(QPointF());
    const auto anchorWidth = config.anchorSize ? std::optional(config.anchorSize->width()) : std::nullopt;
    const auto anchorHeight = config.anchorSize ? std::optional(config.anchorSize->height()) : std::nullopt;

    const PopoverAxisPlacement x = placePopoverAxis(config.attachmentPoint.x(), panel.width(), a.x(), b.x(), anchorWidth,
                                                    m.left(), m.right(), overlay.width(), config.allowInvertHorizontal);
    const PopoverAxisPlacement y = placePopoverAxis(config.attachmentPoint.y(), panel.height(), a.y(), b.y(),
                                                    anchorHeight, m.top(), m.bottom(), overlay.height(),
                                                    config.allowInvertVertical);
    // The offset points away from the anchor, so a flip must reverse it: a gap of 8 below becomes
    // 8 above.
    if (x.flipped)
        offset.setX(-offset.x());
    if (y.flipped)
        offset.setY(-offset.y());

    PopoverPlacement placed;
    placed.flippedHorizontally = x.flipped;
    placed.flippedVertically = y.flipped;
    // The offset comes after the shift, so it may move the panel into the margin.
    placed.offset = QPointF(x.start + x.shift + offset.x(), y.start + y.shift + offset.y());
    if (config.fitInsets) {
        const double extent = std::max(0.0, overlay.height() - config.fitInsets->top() - config.fitInsets->bottom());
        // A panel that fills the height between the insets starts at the top inset, replacing the
        // shifted and offset position; a shorter one keeps its place.
        if (panel.height() >= extent)
            placed.offset.setY(config.fitInsets->top());
    }
    // The pivot is the panel's own alignment point, mirrored by a flip so it stays on the side
    // facing the anchor. For a panel 200 high, -1 gives its top edge (0), and flipped to 1 it
    // gives the bottom edge (200).
    const double pivotX = x.flipped ? -a.x() : a.x();
    const double pivotY = y.flipped ? -a.y() : a.y();
    placed.pivot = placed.offset + QPointF((1 + pivotX) / 2 * panel.width(), (1 + pivotY) / 2 * panel.height());
    return placed;
}

} // namespace varnel::vexa_kit
