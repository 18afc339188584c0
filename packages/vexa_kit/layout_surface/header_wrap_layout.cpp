/*
 * Decides whether a title and its actions share a line, works out both rectangles and applies them
 * to the items. updatePolish passes the children's widths and height functions to placeHeaderWrap,
 * then writes back positions, sizes and the implicit size. A height is asked for only once its
 * width is settled, because asking also resizes the child.
 */
#include "vexa_kit/layout_surface/header_wrap_layout.h"

#include <cmath>

namespace varnel::vexa_kit {

// With w 300, trailing 120 and spacing 16, 164 is left: that wraps for a minimum of 200 but not
// for 160. Exactly the minimum stays on one line.
bool headerWraps(const HeaderWrapInputs& in, double w, double trailingWidth)
{
    const double left = w - trailingWidth - in.spacing;
    // A width that is not a number does not wrap.
    return !std::isnan(left) && left < in.minLeadingWidth;
}

namespace {

// Without a bottom or top flag the child is centred: height 20 in a line of 48 starts at 14.
double headerCrossOffset(Qt::Alignment alignment, double line, double height)
{
    if (alignment & Qt::AlignBottom)
        return line - height;
    if (alignment & Qt::AlignTop)
        return 0;
    return (line - height) / 2;
}

} // namespace

HeaderWrapPlacement placeHeaderWrap(const HeaderWrapInputs& in, std::optional<double> width, double leadingWidth,
                                    const HeightAt& leadingHeight, double trailingWidth, const HeightAt& trailingHeight)
{
    // Unbounded, the leading child keeps its one-line width, so it wraps only if that is itself
    // below the minimum.
    const double w = width.value_or(leadingWidth + in.spacing + trailingWidth);
    HeaderWrapPlacement p;
    p.wraps = headerWraps(in, w, trailingWidth);
    if (p.wraps) {
        const double leadH = leadingHeight(w);
        const double trailW = std::min(trailingWidth, w);
        const double trailH = trailingHeight(trailW);
        p.leading = QRectF(0, 0, w, leadH);
        // Right to left, a trailing width of 80 in w 200 starts at x 120.
        p.trailing = QRectF(in.rightToLeft ? w - trailW : 0, leadH + in.spacing, trailW, trailH);
        p.size = QSizeF(w, leadH + in.spacing + trailH);
        return p;
    }
    const double trailW = std::min(trailingWidth, w);
    const double leadW = std::max(0.0, w - trailW - in.spacing);
    const double leadH = leadingHeight(leadW);
    const double trailH = trailingHeight(trailW);
    const double line = std::max(leadH, trailH);
    p.leading = QRectF(in.rightToLeft ? w - leadW : 0, headerCrossOffset(in.crossAlignment, line, leadH), leadW, leadH);
    p.trailing = QRectF(in.rightToLeft ? 0 : w - trailW, headerCrossOffset(in.crossAlignment, line, trailH), trailW, trailH);
    p.size = QSizeF(w, line);
    return p;
}

HeaderWrapLayout::HeaderWrapLayout(QQuickItem* parent) : PlacingItem(parent) {}

void HeaderWrapLayout::updatePolish()
{
    const QList<QQuickItem*> children = visibleChildrenOf(this);
    if (children.isEmpty())
        return;
    if (children.size() == 1) {
        // A title without actions stands alone over the whole width.
        QQuickItem* alone = children[0];
        setImplicitWidth(alone->implicitWidth());
        const double w = boundedWidth().value_or(alone->implicitWidth());
        alone->setPosition(QPointF(0, 0));
        alone->setSize(QSizeF(w, childHeightAt(alone, w)));
        setImplicitHeight(alone->height());
        return;
    }
    QQuickItem* leading = children[0];
    QQuickItem* trailing = children[1];
    HeaderWrapInputs in = inputs_;
    in.rightToLeft = rightToLeft();
    const double leadingWidth = leading->implicitWidth();
    const double trailingWidth = trailing->implicitWidth();
    // This comes before boundedWidth because an item without a set width takes its implicit width
    // as its width; read earlier, it would be the last pass's.
    setImplicitWidth(leadingWidth + in.spacing + trailingWidth);
    const std::optional<double> w = boundedWidth();
    const auto leadingAt = [leading](double at) { return childHeightAt(leading, at); };
    const auto trailingAt = [trailing](double at) { return childHeightAt(trailing, at); };
    const HeaderWrapPlacement p = placeHeaderWrap(in, w, leadingWidth, leadingAt, trailingWidth, trailingAt);
    leading->setPosition(p.leading.topLeft());
    leading->setSize(p.leading.size());
    trailing->setPosition(p.trailing.topLeft());
    trailing->setSize(p.trailing.size());
    setImplicitHeight(p.size.height());
    // The placement is stored before placed() is emitted, so handlers read the new wraps.
    const bool changed = !(p == placement_);
    placement_ = p;
    if (changed)
        emit placed();
}

} // namespace varnel::vexa_kit
