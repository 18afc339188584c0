/*
 * Paints a band along each side and then a rim stroke over it, both clipped to the rounded
 * outline. The setters only store values and schedule a repaint; colours and gradients are worked
 * out anew in each paint. The opacity is multiplied into the colours' alpha instead of being set
 * on the painter, and the band and the rim each apply it themselves.
 */
#include "vexa_kit/surface/surface_sheen_painter.h"

#include "vexa_kit/surface/surface_outline.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace varnel::vexa_kit {

namespace {

QColor sheenScaled(QColor color, double opacity)
{
    // An opacity of 1 or more leaves the colour as it is, and a negative one counts as 0.
    if (opacity < 1)
        color.setAlphaF(float(color.alphaF() * std::max(opacity, 0.0)));
    return color;
}

QColor sheenClear(QColor color)
{
    color.setAlpha(0);
    return color;
}

// One side's run: the colour from `fade` to 1 − `fade` of its length, clear at both ends.
void paintSheenRun(QPainter& painter, const QRectF& run, const QColor& color, double fade, bool horizontal)
{
    const QPointF from = horizontal ? QPointF(run.left(), run.center().y()) : QPointF(run.center().x(), run.top());
    const QPointF to = horizontal ? QPointF(run.right(), run.center().y()) : QPointF(run.center().x(), run.bottom());
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, sheenClear(color));
    // On a run 200 long with a fade of 0.25, the colour is full from 50 to 150.
    gradient.setColorAt(fade, color);
    gradient.setColorAt(1 - fade, color);
    gradient.setColorAt(1, sheenClear(color));
    painter.fillRect(run, gradient);
}

} // namespace

SurfaceSheenPainter::SurfaceSheenPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

ResolvedSurfaceSheen SurfaceSheenPainter::sheen() const
{
    return {.width = bandWidth_, .lightColor = lightColor_, .darkColor = darkColor_, .fade = fade_,
            .rimWidth = rimWidth_, .rimColor = rimColor_, .bevel = bevel_};
}

void SurfaceSheenPainter::setSheen(const ResolvedSurfaceSheen& sheen)
{
    // The single | evaluates every assign(); with || the first difference would skip the rest and
    // leave their old values in place. Listeners get one valuesChanged for the whole sheen.
    const bool differs = assign(bandWidth_, sheen.width) | assign(lightColor_, sheen.lightColor)
                         | assign(darkColor_, sheen.darkColor) | assign(fade_, sheen.fade)
                         | assign(rimWidth_, sheen.rimWidth) | assign(rimColor_, sheen.rimColor)
                         | assign(bevel_, sheen.bevel);
    if (differs)
        emit valuesChanged();
}

void SurfaceSheenPainter::paint(QPainter* painter)
{
    countPaint();
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The bands are plain rectangles that reach into the corners, so this clip is what keeps them
    // inside the rounded outline.
    painter->setClipPath(surface_outline::path(QRectF(0, 0, w, h), borderRadius()));
    if (bandWidth_ > 0)
        paintBand(*painter, w, h);
    paintRim(*painter, w, h);
    painter->restore();
}

void SurfaceSheenPainter::paintBand(QPainter& painter, double w, double h) const
{
    const QColor light = sheenScaled(lightColor_, opacity_);
    const QColor dark = sheenScaled(darkColor_, opacity_);
    const double b = bandWidth_;
    paintSheenRun(painter, QRectF(0, 0, w, b), light, fade_, true);
    paintSheenRun(painter, QRectF(0, h - b, w, b), light, fade_, true);
    paintSheenRun(painter, QRectF(0, 0, b, h), dark, fade_, false);
    paintSheenRun(painter, QRectF(w - b, 0, b, h), dark, fade_, false);
}

void SurfaceSheenPainter::paintRim(QPainter& painter, double w, double h) const
{
    if (rimWidth_ <= 0 || !bevel_)
        return;
    // The sweep is computed from the top-left radius alone, while the stroke below follows all
    // four corners.
    const QList<vexa_core::CoreRimStop> stops = bevel_->rimSweep(w, h, borderRadius().topLeft);
    if (stops.isEmpty())
        return;
    // Qt's conical gradient turns anticlockwise from its start angle; the sweep turns clockwise from
    // the top, so an angle a lies at 1 − a / 360.
    QConicalGradient sweep(QPointF(w / 2, h / 2), 90);
    for (const vexa_core::CoreRimStop& stop : stops) {
        QColor color = rimColor_;
        // The stop's alpha replaces the rim colour's own, so only the red, green and blue of
        // rimColor_ count here.
        color.setAlphaF(float(std::clamp(stop.alpha * opacity_, 0.0, 1.0)));
        // The right edge, at 90 degrees, lands at 0.75, three quarters of an anticlockwise turn
        // from the top. Clamping the angle keeps the position within the 0 to 1 that setColorAt()
        // accepts.
        sweep.setColorAt(1 - std::clamp(stop.angle, 0.0, 360.0) / 360, color);
    }
    // Half the stroke lies on each side of its path, so this inset puts the outer edge on the
    // outline and the clip does not cut the rim to half its width.
    const double inset = rimWidth_ / 2;
    const QPainterPath rim = surface_outline::path(surface_outline::deflated(QRectF(0, 0, w, h), inset),
                                                   surface_outline::deflated(borderRadius(), inset));
    painter.setPen(QPen(QBrush(sweep), rimWidth_));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rim);
}

} // namespace varnel::vexa_kit
