/*
 * Draws either a rounded box filled with a turned gradient or just its one-pixel outline,
 * depending on a flag. The setters store a changed value, schedule a repaint and then notify, and
 * paint works from the stored look, the flag and the item's current size.
 */
#include "ui/surface/varnel_alert_backdrop.h"

#include "ui/surface/varnel_alert_gradient_transform.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace varnel::ui {

VarnelAlertBackdrop::VarnelAlertBackdrop(QQuickItem* parent) : vexa_kit::ShownPaintedItem(parent)
{
    setAntialiasing(true);
}

void VarnelAlertBackdrop::setLook(const VarnelAlertLook& look)
{
    if (look_ == look)
        return;
    look_ = look;
    update();
    emit lookChanged();
}

void VarnelAlertBackdrop::setFrame(bool frame)
{
    if (frame_ == frame)
        return;
    frame_ = frame;
    update();
    emit lookChanged();
}

void VarnelAlertBackdrop::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    if (frame_) {
        painter->setPen(QPen(look_.frameColor, 1));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the 1-px stroke inside the item instead of clipping half of
        // it. The radius shrinks by the same amount: radius 14 gives a 13.5 centre line.
        painter->drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), look_.radius - 0.5, look_.radius - 0.5);
        return;
    }
    const VarnelAlertGradientTransform transform;
    QLinearGradient gradient(transform.map(bounds, QPointF(bounds.center().x(), bounds.bottom())),
                             transform.map(bounds, QPointF(bounds.center().x(), bounds.top())));
    // Pairs beyond the shorter list are ignored.
    for (qsizetype i = 0; i < look_.stops.size() && i < look_.colors.size(); ++i)
        gradient.setColorAt(look_.stops[i], look_.colors[i]);
    QPainterPath box;
    box.addRoundedRect(bounds, look_.radius, look_.radius);
    painter->fillPath(box, gradient);
}

} // namespace varnel::ui
