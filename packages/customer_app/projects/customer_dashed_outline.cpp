/*
 * Paints a dashed rounded border just inside the item's bounds and schedules a repaint when its
 * width or height changes.
 */
#include "customer_app/projects/customer_dashed_outline.h"

#include "customer_app/views/customer_palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace varnel::customer_app {

CustomerDashedOutline::CustomerDashedOutline(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void CustomerDashedOutline::paint(QPainter* painter)
{
    ++paints_;
    QPainterPath outline;
    // A stroke is centred on its path, so with the half-pixel inset the 1 px left edge covers x
    // from 0 to 1 instead of being half cut off.
    outline.addRoundedRect(QRectF(0, 0, width(), height()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    QPen pen(CustomerPalette::divider(), 1);
    // In units of the pen's width: 4 px on, 4 px off.
    pen.setDashPattern({4, 4});
    pen.setDashOffset(0);
    pen.setCapStyle(Qt::FlatCap);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline);
}

} // namespace varnel::customer_app
