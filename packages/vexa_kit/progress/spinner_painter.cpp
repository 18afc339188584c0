/*
 * Strokes a spinner's optional full circle and then its arc over it, both on the one circle that
 * radius() derives from the item's size and stroke width.
 */
#include "vexa_kit/progress/spinner_painter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <numbers>

namespace varnel::vexa_kit {

SpinnerPainter::SpinnerPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

double SpinnerPainter::radius() const
{
    // A stroke lies half on each side of its circle: 40 by 40 with a stroke of 4 gives 18, so the
    // outer edge reaches 20. A stroke wider than the item gives 0, not a negative radius.
    return std::max(0.0, (std::min(width(), height()) - strokeWidth_) / 2);
}

void SpinnerPainter::paint(QPainter* painter)
{
    countPaint();
    // A QPen of width 0 would still draw a one-pixel line.
    if (strokeWidth_ <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double r = radius();
    const QRectF circle(width() / 2 - r, height() / 2 - r, 2 * r, 2 * r);
    painter->setBrush(Qt::NoBrush);
    if (trackColor_.alpha() > 0) {
        painter->setPen(QPen(trackColor_, strokeWidth_));
        painter->drawEllipse(circle);
    }
    QPen arc(color_, strokeWidth_);
    arc.setCapStyle(Qt::RoundCap);
    painter->setPen(arc);
    // QPainter counts sixteenths of a degree, anticlockwise from three o'clock.
    const auto sixteenths = [](double radians) { return int(std::lround(-radians * 180 / std::numbers::pi * 16)); };
    // The negation turns clockwise radians into Qt's anticlockwise count: a sweep of pi/2 becomes
    // -90 * 16 = -1440.
    painter->drawArc(circle, sixteenths(startAngle_), sixteenths(sweep_));
}

} // namespace varnel::vexa_kit
