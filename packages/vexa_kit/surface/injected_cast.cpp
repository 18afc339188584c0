/*
 * Resolves outer shadows from the theme and paints them behind an item's content, scaled by an
 * animated growth factor. InjectedCast keeps the full-size list; repaint() scales it by the
 * current growth, hands the result to a child CastPainter and then sizes that painter to the
 * shadows' reach. The painter works out the surface's rectangle from the same reach, so the
 * margins in place() and CastPainter::paint() must stay equal.
 */
#include "vexa_kit/surface/injected_cast.h"

#include "vexa_kit/animation/animated_value_builder.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/surface/box_shadow_paint.h"
#include "vexa_kit/surface/surface_outline.h"
#include "vexa_kit/surface/surface_token_colour.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace varnel::vexa_kit {

QList<ToolkitBoxShadow> resolveInjectedCast(const ThemeData& theme)
{
    const vexa_core::CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    if (geometry.injectedCast.isEmpty())
        return {};
    // Inset layers are dropped before strengthening, so the result can be empty even when the
    // geometry has cast layers.
    vexa_core::CoreShadowLayers outer;
    for (const auto& layer : geometry.injectedCast)
        if (!layer.inset)
            outer << layer;
    return CoreShadowLayersToToolkit::toValue(geometry.strengthen(outer),
                                              surfaceTokenColour(theme, vexa_core::CoreColorTokens::shadow),
                                              vexa_core::CoreSurfaceGeometryConstraint{});
}

QList<ToolkitBoxShadow> growShadows(const QList<ToolkitBoxShadow>& shadows, double t)
{
    // The negated test makes a NaN t give an empty list as well. From 1 upwards the list is
    // returned unscaled, so shadows never grow past their full size.
    if (!(t > 0))
        return {};
    if (t >= 1)
        return shadows;
    QList<ToolkitBoxShadow> grown;
    for (ToolkitBoxShadow shadow : shadows) {
        // At t = 0.5 an offset of (0, 8), a blur of 12 and a spread of 2 become (0, 4), 6 and 1.
        shadow.offset *= t;
        shadow.blurRadius *= t;
        shadow.spreadRadius *= t;
        grown << shadow;
    }
    return grown;
}

CastPainter::CastPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void CastPainter::setShadows(const QList<ToolkitBoxShadow>& shadows)
{
    assign(shadows_, shadows);
}

// An offset of (3, 4) with blur 10 and spread 2 reaches 5 + 10 + 2 = 17. The value follows the
// scaled shadows, so it changes while they grow.
double CastPainter::reach() const
{
    double reach = 0;
    for (const ToolkitBoxShadow& shadow : shadows_)
        reach = std::max(reach, QLineF(QPointF(), shadow.offset).length() + shadow.blurRadius + shadow.spreadRadius);
    return reach;
}

void CastPainter::paint(QPainter* painter)
{
    countPaint();
    // Takes back the enlargement made by place(). With a reach of 17 the margin is 18, so a 100 ×
    // 40 surface inside a 136 × 76 painter is found again at (18, 18).
    const double margin = reach() + 1;
    const QRectF surface = QRectF(0, 0, width(), height()).adjusted(margin, margin, -margin, -margin);
    if (surface.isEmpty())
        return;
    const QPainterPath outline = surface_outline::path(surface, borderRadius());
    QPainterPath outside;
    // Under the odd-even rule the outline inside the rectangle becomes a hole, so the clip covers
    // everything but the surface.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(QRectF(0, 0, width(), height()));
    outside.addPath(outline);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (outsideOnly_)
        painter->setClipPath(outside);
    for (const ToolkitBoxShadow& shadow : shadows_) {
        // Deflating by the negated spread enlarges the shape for a positive spread and shrinks it
        // for a negative one; the corner radii are adjusted by the same spread.
        const QRectF shape = surface_outline::deflated(surface.translated(shadow.offset), -shadow.spreadRadius);
        paintBoxShadowShape(*painter, surface_outline::path(shape, surface_outline::grown(borderRadius(), shadow.spreadRadius)),
                            shadow.color, shadow.blurRadius);
    }
    painter->restore();
}

InjectedCast::InjectedCast(QQuickItem* parent)
    : QQuickItem(parent), painter_(new CastPainter(this)), growth_(new AnimatedValueBuilder(this))
{
    painter_->setObjectName(QStringLiteral("varnel.vexa_kit.injectedCast.painter"));
    // Behind every child the view holds.
    painter_->setZ(std::numeric_limits<float>::lowest());
    painter_->setVisible(false);
    // Matches the default of active_, so the shadows start at full size. It is set before the
    // connection below, so it triggers no repaint() during construction.
    growth_->setValue(1.0);
    connect(growth_, &AnimatedValueBuilder::currentChanged, this, &InjectedCast::repaint);
    connect(painter_, &SurfacePainterItem::borderRadiusChanged, this, &InjectedCast::borderRadiusChanged);
}

void InjectedCast::setShadowList(const BoxShadowList& shadows)
{
    if (shadows == shadows_)
        return;
    shadows_ = shadows;
    repaint();
    emit shadowsChanged();
}

void InjectedCast::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    // Only the growth's target changes here; the painter follows through currentChanged as the
    // value moves.
    growth_->setValue(active ? 1.0 : 0.0);
    emit activeChanged();
}

void InjectedCast::setDuration(int milliseconds)
{
    if (milliseconds == duration_)
        return;
    duration_ = milliseconds;
    growth_->setDuration(milliseconds);
    emit durationChanged();
}

void InjectedCast::setOutsideOnly(bool outsideOnly)
{
    if (outsideOnly == painter_->outsideOnly())
        return;
    painter_->setOutsideOnly(outsideOnly);
    emit activeChanged();
}

void InjectedCast::setFrameScheduler(FrameScheduler* scheduler)
{
    growth_->setFrameScheduler(scheduler);
}

void InjectedCast::setClock(const varnel::Clock* clock)
{
    growth_->setClock(clock);
}

void InjectedCast::componentComplete()
{
    QQuickItem::componentComplete();
    growth_->componentComplete();
    repaint();
}

void InjectedCast::repaint()
{
    const QVariant current = growth_->current();
    // Until the builder holds a value, the growth is read straight from active_.
    const double t = current.isValid() ? current.toDouble() : (active_ ? 1.0 : 0.0);
    painter_->setShadows(growShadows(shadows_.shadows, t));
    painter_->setVisible(!painter_->shadows().isEmpty());
    // Has to come after setShadows(), because the margin is computed from the shadows the painter
    // now holds.
    place();
}

void InjectedCast::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    place();
}

void InjectedCast::place()
{
    const double margin = painter_->reach() + 1;
    // The negative position puts the surface inside the painter exactly over this item's own
    // rectangle.
    painter_->setPosition(QPointF(-margin, -margin));
    painter_->setSize(QSizeF(width() + 2 * margin, height() + 2 * margin));
}

} // namespace varnel::vexa_kit
