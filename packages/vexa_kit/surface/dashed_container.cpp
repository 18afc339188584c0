/*
 * Draws an animated dashed frame behind an item's content. Each property setter and each theme
 * change builds one complete set of target values and hands it to an AnimatedValueBuilder, and its
 * interpolated current value is copied into the child painter whenever it changes. The painter
 * therefore shows the animated values, while the container's getters return the targets. The
 * painter strokes the outline of the item's whole rectangle and is resized along with the item.
 */
#include "vexa_kit/surface/dashed_container.h"

#include "vexa_kit/animation/animated_value_builder.h"
#include "vexa_kit/surface/dashed_rect_painter.h"
#include "vexa_kit/surface/surface_lerp.h"
#include "vexa_kit/surface/surface_outline.h"

#include <QPainter>
#include <QPen>
#include <chrono>
#include <limits>

namespace varnel::vexa_kit {

namespace {

constexpr std::chrono::milliseconds kDashedContainerDuration{150};

double dashedLerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace

// The reals are not clamped, so a t outside 0 to 1 extrapolates. Halfway between dash lengths 3
// and 7 gives 3 + 4 × 0.5 = 5.
DashedContainerProperties DashedContainerProperties::lerp(const DashedContainerProperties& a,
                                                          const DashedContainerProperties& b, double t)
{
    return {
            .dashLength = dashedLerp(a.dashLength, b.dashLength, t),
            .dashGap = dashedLerp(a.dashGap, b.dashGap, t),
            .thickness = dashedLerp(a.thickness, b.thickness, t),
            .color = lerpSurfaceColour(a.color, b.color, t),
            .borderRadius = lerpSurfaceRadius(a.borderRadius, b.borderRadius, t),
    };
}

DashedPainter::DashedPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

// The radius goes to two places: properties_ and the base item, whose borderRadius() is what
// paint() uses for the outline. Both must be set for new corners to show.
void DashedPainter::setProperties(const DashedContainerProperties& properties)
{
    assign(properties_, properties);
    setBorderRadius(properties.borderRadius);
}

void DashedPainter::paint(QPainter* painter)
{
    countPaint();
    const QRectF rect(0, 0, width(), height());
    if (rect.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Flat caps keep each dash at its exact length, where square or round caps would add half the
    // thickness at both ends and narrow the gap. The line is centred on the outline, half its
    // thickness to each side.
    painter->setPen(QPen(properties_.color, properties_.thickness, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    strokeDashes(*painter, surface_outline::path(rect, borderRadius()), properties_.dashLength, properties_.dashGap);
    painter->restore();
}

DashedContainer::DashedContainer(QQuickItem* parent)
    : QQuickItem(parent),
      theme_(ScopeLink<ThemeValue>::at(this)),
      painter_(new DashedPainter(this)),
      properties_(new AnimatedValueBuilder(this))
{
    painter_->setObjectName(QStringLiteral("varnel.vexa_kit.dashedContainer.painter"));
    // Behind every child the view holds.
    painter_->setZ(std::numeric_limits<float>::lowest());
    properties_->setDuration(int(kDashedContainerDuration.count()));
    properties_->setLerpFunction([](const QVariant& a, const QVariant& b, double t) {
        return QVariant::fromValue(DashedContainerProperties::lerp(a.value<DashedContainerProperties>(),
                                                                   b.value<DashedContainerProperties>(), t));
    });
    connect(properties_, &AnimatedValueBuilder::currentChanged, this, &DashedContainer::show);
    if (theme_)
        connect(theme_, &ScopeLinkBase::changed, this, &DashedContainer::retarget);
    // Gives the builder a first target before any setter has run.
    retarget();
}

// As in the other value setters, an equal value returns early, so a repeated assignment neither
// retargets nor signals. The new target is handed over before the signal, so listeners find it in
// place.
void DashedContainer::setDashLength(double length)
{
    if (length == dashLength_)
        return;
    dashLength_ = length;
    retarget();
    emit valuesChanged();
}

void DashedContainer::setDashGap(double gap)
{
    if (gap == dashGap_)
        return;
    dashGap_ = gap;
    retarget();
    emit valuesChanged();
}

void DashedContainer::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    retarget();
    emit valuesChanged();
}

void DashedContainer::setCorners(const SurfaceCorners& corners)
{
    if (corners == corners_)
        return;
    corners_ = corners;
    retarget();
    emit valuesChanged();
}

void DashedContainer::setFrameScheduler(FrameScheduler* scheduler)
{
    properties_->setFrameScheduler(scheduler);
}

void DashedContainer::setClock(const varnel::Clock* clock)
{
    properties_->setClock(clock);
}

// The builder is created in C++, not by the QML engine, so its completion is forwarded by hand.
// show() then copies the current value even if completing it signalled no change.
void DashedContainer::componentComplete()
{
    QQuickItem::componentComplete();
    properties_->componentComplete();
    show();
}

void DashedContainer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    painter_->setSize(newGeometry.size());
}

void DashedContainer::retarget()
{
    const ThemeObject* theme = theme_ ? theme_->value().data() : nullptr;
    const DashedContainerProperties target{
            .dashLength = dashLength_,
            .dashGap = dashGap_,
            .thickness = theme ? theme->scaling() : 1.0,
            .color = color_,
            .borderRadius = corners_.radius,
    };
    properties_->setValue(QVariant::fromValue(target));
}

void DashedContainer::show()
{
    const QVariant current = properties_->current();
    // A value that is unset or of another type is skipped, so the painter keeps its last
    // properties.
    if (current.canConvert<DashedContainerProperties>())
        painter_->setProperties(current.value<DashedContainerProperties>());
}

} // namespace varnel::vexa_kit
