/*
 * Lays out a row of up to three children and reports the size it needs. The item picks its visible
 * children by order, hands their natural sizes to a pure placement function and writes the
 * rectangles back. Width is settled first, because the content's height is asked for at the width
 * it ends up with, and the implicit height follows from that.
 */
#include "vexa_kit/layout_surface/banner_body.h"

namespace varnel::vexa_kit {

BannerBodyPlacement placeBannerBody(const BannerBodyInputs& in, double width, std::optional<QSizeF> leading,
                                    const HeightAt& contentHeight, std::optional<QSizeF> trailing)
{
    const double W = width;
    BannerBodyPlacement p;
    QSizeF lead;
    if (leading)
        lead = QSizeF(std::min(leading->width(), W), leading->height());
    const double L = leading ? lead.width() + in.leadingGap : 0;
    // L is what the leading takes with its gap, A what is left: a width of 600 with a leading of
    // 20 and a gap of 12 gives 32 and 568. A can go negative when the leading fills the row, so
    // the widths below are floored at zero.
    const double A = W - L;
    QSizeF trail;
    if (trailing)
        trail = QSizeF(std::max(0.0, std::min(trailing->width(), A)), trailing->height());
    // With A 568, a minimum of 240, a gap of 12 and a trailing of 80, the sum of 332 fits and the
    // content gets 476. With A 300 the trailing drops below and the content gets all 300.
    p.inlineTrailing = !trailing || in.contentMinWidth + in.gap + trail.width() <= A;
    const double C = std::max(0.0, p.inlineTrailing && trailing ? A - in.gap - trail.width() : A);
    const double contentH = contentHeight(C);
    double H = std::max(contentH, leading ? lead.height() : 0.0);
    if (trailing && p.inlineTrailing)
        H = std::max(H, trail.height());

    // H is captured by value here, so centring is within the row alone, without the height a
    // trailing below adds later.
    const auto centred = [H](double h) { return (H - h) / 2; };
    if (!in.rightToLeft) {
        if (leading)
            p.leading = QRectF(QPointF(0, centred(lead.height())), lead);
        p.content = QRectF(L, centred(contentH), C, contentH);
        if (trailing && p.inlineTrailing)
            p.trailing = QRectF(QPointF(W - trail.width(), centred(trail.height())), trail);
        else if (trailing)
            p.trailing = QRectF(QPointF(L, H + in.runSpacing), trail);
    } else {
        if (leading)
            p.leading = QRectF(QPointF(W - lead.width(), centred(lead.height())), lead);
        p.content = QRectF(A - C, centred(contentH), C, contentH);
        if (trailing && p.inlineTrailing)
            p.trailing = QRectF(QPointF(0, centred(trail.height())), trail);
        else if (trailing)
            p.trailing = QRectF(QPointF(A - trail.width(), H + in.runSpacing), trail);
    }
    if (trailing && !p.inlineTrailing)
        H += in.runSpacing + trail.height();
    p.size = QSizeF(W, H);
    return p;
}

BannerBody::BannerBody(QQuickItem* parent) : PlacingItem(parent) {}

void BannerBody::updatePolish()
{
    const QList<QQuickItem*> children = visibleChildrenOf(this);
    // Roles go by order among the visible children, so hasLeading must match what is shown: when
    // set, the first visible child is the leading and the second the content.
    const qsizetype first = inputs_.hasLeading ? 1 : 0;
    if (children.size() <= first) {
        setImplicitSize(0, 0);
        return;
    }
    QQuickItem* leading = inputs_.hasLeading ? children[0] : nullptr;
    QQuickItem* content = children[first];
    QQuickItem* trailing = children.size() > first + 1 ? children[first + 1] : nullptr;
    BannerBodyInputs in = inputs_;
    in.rightToLeft = rightToLeft();

    const auto natural = [](QQuickItem* child) -> std::optional<QSizeF> {
        if (!child)
            return std::nullopt;
        return QSizeF(child->implicitWidth(), child->implicitHeight());
    };
    // The one-line width: leading and gap, content, gap and trailing.
    const double leadingExtent = leading ? leading->implicitWidth() + in.leadingGap : 0;
    // Set before the next statement, which falls back on it when no width bounds the item.
    setImplicitWidth(leadingExtent + content->implicitWidth() + (trailing ? in.gap + trailing->implicitWidth() : 0));
    const double w = boundedWidth().value_or(implicitWidth());
    const auto contentAt = [content](double at) { return childHeightAt(content, at); };
    const BannerBodyPlacement p = placeBannerBody(in, w, natural(leading), contentAt, natural(trailing));
    if (leading) {
        leading->setPosition(p.leading.topLeft());
        leading->setSize(p.leading.size());
    }
    content->setPosition(p.content.topLeft());
    content->setSize(p.content.size());
    if (trailing) {
        trailing->setPosition(p.trailing.topLeft());
        trailing->setSize(p.trailing.size());
    }
    setImplicitHeight(p.size.height());
    placement_ = p;
}

} // namespace varnel::vexa_kit
