/*
 * Shows a device's guides over the surface inside the layer, unless the page reports that it draws
 * them itself. New measurements go to the painter and, as SVG text, to the guide scope that the
 * page reads; the page answers through the callback installed in the constructor. Both paths end
 * in arrangePainter, which sizes the painter and shows or hides it.
 */
#include "ui/preview/varnel_preview_measurement_layer.h"

#include <QFont>
#include <QMarginsF>
#include <QPainter>

namespace varnel::ui {

namespace {

// Above whatever the surface stacks inside the layer.
constexpr double painterZ = 1e6;

} // namespace

VarnelPreviewGuidesPainter::VarnelPreviewGuidesPainter(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// The SVG text stands for the whole drawing: measurements with the same text are stored but cause
// no repaint.
void VarnelPreviewGuidesPainter::setMeasurements(const VarnelPreviewMeasurements& measurements)
{
    const bool differs = measurements.svg != measurements_.svg;
    measurements_ = measurements;
    if (differs)
        update();
}

void VarnelPreviewGuidesPainter::paint(QPainter* painter)
{
    const QRectF window = measurements_.window;
    if (window.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Points are first moved by the window's origin, then scaled, although the calls read the
    // other way round. With a 400 × 800 window at (10, 20) in a 200 × 400 item, (110, 220) becomes
    // (50, 100).
    QTransform toItem;
    toItem.scale(width() / window.width(), height() / window.height());
    toItem.translate(-window.left(), -window.top());
    painter->setTransform(toItem);
    for (const VarnelPreviewMark& mark : measurements_.marks) {
        QColor tint = mark.ink;
        tint.setAlphaF(0.13);
        QPen pen(mark.ink, 1.5);
        // The outline scales with the window, so at half size the 1.5 pen comes out 0.75 wide.
        pen.setCosmetic(false);
        painter->setPen(pen);
        // A mark without width or height has no area to fill, so it is drawn as a line between its
        // corners.
        if (mark.rect.width() == 0 || mark.rect.height() == 0) {
            painter->drawLine(mark.rect.topLeft(), mark.rect.bottomRight());
        } else {
            painter->fillRect(mark.rect, tint);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(mark.rect);
        }
    }
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    // Badges get a second pass so that no later mark's tint or outline covers a label.
    for (const VarnelPreviewMark& mark : measurements_.marks) {
        // Has to be set again for each mark, because the label below resets it.
        painter->setTransform(toItem);
        painter->setPen(Qt::NoPen);
        painter->setBrush(mark.ink);
        painter->drawRoundedRect(mark.badge, 3, 3);
        // The label keeps its own size however far the window is stretched.
        const QRectF badge = toItem.mapRect(mark.badge);
        painter->resetTransform();
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, mark.label);
    }
}

VarnelPreviewMeasurementLayer::VarnelPreviewMeasurementLayer(QQuickItem* parent)
    : VarnelPreviewGuideScope(parent), self_(std::make_shared<QPointer<VarnelPreviewMeasurementLayer>>(this))
{
    setClip(true);
    painter_ = new VarnelPreviewGuidesPainter(this);
    painter_->setObjectName(QStringLiteral("varnel.preview.guides"));
    painter_->setZ(painterZ);
    painter_->setVisible(false);
    // The page may keep the callback longer than the layer lives. It holds a weak pointer, so a
    // late call finds nothing and does nothing.
    std::weak_ptr<QPointer<VarnelPreviewMeasurementLayer>> weak = self_;
    setOnPageGuides([weak](bool shown) {
        if (auto self = weak.lock(); self && *self)
            (*self)->setPageShowsGuides(shown);
    });
}

// Cleared first, since a QPointer would empty itself only in the QObject destructor, when this
// class's part is already gone.
VarnelPreviewMeasurementLayer::~VarnelPreviewMeasurementLayer() { *self_ = nullptr; }

void VarnelPreviewMeasurementLayer::setMeasurements(std::optional<VarnelPreviewMeasurements> measurements)
{
    if (measurements_ == measurements)
        return;
    // Compared again at the end, because new measurements can change whether the layer paints
    // while the page's flag stays the same.
    const bool was = painting();
    measurements_ = std::move(measurements);
    if (measurements_)
        painter_->setMeasurements(*measurements_);
    setGuidesSvg(measurements_ ? std::optional<QString>(measurements_->svg) : std::nullopt);
    arrangePainter();
    emit measurementsChanged();
    if (was != painting())
        emit pageShowsGuidesChanged();
}

QVariant VarnelPreviewMeasurementLayer::measurementsValue() const
{
    return measurements_ ? QVariant::fromValue(*measurements_) : QVariant();
}

void VarnelPreviewMeasurementLayer::setMeasurementsValue(const QVariant& value)
{
    // The type must match exactly; a value that could merely be converted clears the measurements.
    if (value.canConvert<VarnelPreviewMeasurements>() && value.metaType() == QMetaType::fromType<VarnelPreviewMeasurements>())
        setMeasurements(value.value<VarnelPreviewMeasurements>());
    else
        setMeasurements(std::nullopt);
}

QVariant VarnelPreviewMeasurementLayer::insetsValue() const
{
    return safeAreaInsets() ? QVariant::fromValue(*safeAreaInsets()) : QVariant();
}

void VarnelPreviewMeasurementLayer::setInsetsValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QMarginsF>())
        setSafeAreaInsets(value.value<QMarginsF>());
    else
        setSafeAreaInsets(std::nullopt);
}

void VarnelPreviewMeasurementLayer::setPageShowsGuides(bool shown)
{
    if (pageShowsGuides_ == shown)
        return;
    pageShowsGuides_ = shown;
    arrangePainter();
    emit pageShowsGuidesChanged();
}

void VarnelPreviewMeasurementLayer::arrangePainter()
{
    painter_->setSize(size());
    painter_->setVisible(painting());
}

// The painter has no anchors, so its size is carried over here on every geometry change.
void VarnelPreviewMeasurementLayer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    VarnelPreviewGuideScope::geometryChange(newGeometry, oldGeometry);
    arrangePainter();
}

} // namespace varnel::ui
