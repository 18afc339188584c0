/*
 * Paints the accent shadow of a centred box whose blur and alpha follow the lift. The setters
 * share one path that stores a changed value, signals it and asks for a repaint; paint then reads
 * the four fields afresh.
 */
#include "renewal_app/knowledge/map/knowledge_map_glow.h"

#include "renewal_app/knowledge/trace/knowledge_trace_rules.h"
#include "vexa_kit/surface/box_shadow_paint.h"

#include <QPainterPath>

namespace varnel::renewal_app {

namespace {

constexpr double kGlowLeastLift = 0.01;

} // namespace

KnowledgeMapGlow::KnowledgeMapGlow(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Measured at lift 1, where blurAt gives 28; three sigmas take in nearly all of a Gaussian
// falloff.
double KnowledgeMapGlow::reach() { return 3 * vexa_kit::boxShadowSigma(blurAt(1)); }

void KnowledgeMapGlow::set(double& field, double value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
    update();
}

void KnowledgeMapGlow::setLift(double lift) { set(lift_, lift); }

void KnowledgeMapGlow::setBoxWidth(double width) { set(boxWidth_, width); }

void KnowledgeMapGlow::setBoxHeight(double height) { set(boxHeight_, height); }

void KnowledgeMapGlow::setCornerRadius(double radius) { set(cornerRadius_, radius); }

void KnowledgeMapGlow::paint(QPainter* painter)
{
    if (lift_ <= kGlowLeastLift || boxWidth_ <= 0 || boxHeight_ <= 0)
        return;
    const QRectF box((width() - boxWidth_) / 2, (height() - boxHeight_) / 2, boxWidth_, boxHeight_);
    // A radius beyond half the shorter side is cut to it: 999 on a box of 100 by 40 becomes 20.
    const double radius = std::min(cornerRadius_, std::min(boxWidth_, boxHeight_) / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    QColor colour = knowledgeTraceAccent();
    colour.setAlphaF(static_cast<float>(std::clamp(alphaAt(lift_), 0.0, 1.0)));
    vexa_kit::paintBoxShadowShape(*painter, shape, colour, blurAt(lift_));
}

} // namespace varnel::renewal_app
