/*
 * Paints inner shadows by filling the surface's outline with the shadow's colour and erasing a
 * shifted, resized and blurred hole from it. InsetShadowPainter does this for each shadow in turn.
 * InsetShadow places that painter above its content, matches its size, relays its signals and
 * hides it while the list is empty.
 */
#include "vexa_kit/surface/inset_shadow.h"

#include "vexa_kit/surface/box_shadow_paint.h"
#include "vexa_kit/surface/surface_outline.h"

#include <QImage>
#include <QPainter>
#include <limits>

namespace varnel::vexa_kit {

InsetShadowPainter::InsetShadowPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void InsetShadowPainter::setShadowList(const BoxShadowList& shadows)
{
    if (assign(shadows_, shadows))
        emit shadowsChanged();
}

void InsetShadowPainter::paint(QPainter* painter)
{
    countPaint();
    const QRectF rect(0, 0, width(), height());
    if (rect.isEmpty())
        return;
    const QPainterPath outline = surface_outline::path(rect, borderRadius());
    const double scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(outline);
    for (const ToolkitBoxShadow& shadow : shadows_.shadows) {
        // Each shadow in a layer of its own, so its hole erases only its own colour.
        QImage layer((rect.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(scale);
        layer.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the layer is drawn, as an image should not
            // be read while a painter is still active on it.
            QPainter layerPainter(&layer);
            layerPainter.setRenderHint(QPainter::Antialiasing);
            layerPainter.fillPath(outline, shadow.color);
            // For a 100 × 40 surface with offset (0, 4) and spread 2, the hole runs from (2, 6) to
            // (98, 42). Before blurring, that leaves a band of 6 at the top, 2 at each side and
            // none at the bottom.
            const QRectF hole = surface_outline::deflated(rect.translated(shadow.offset), shadow.spreadRadius);
            // Destination-out uses only the source's alpha, so opaque black erases fully without
            // tinting, and the blurred edge erases in part, which makes the shadow's soft falloff.
            paintBoxShadowShape(layerPainter,
                                surface_outline::path(hole, surface_outline::deflated(borderRadius(), shadow.spreadRadius)),
                                Qt::black, shadow.blurRadius, QPainter::CompositionMode_DestinationOut);
        }
        painter->drawImage(QPointF(0, 0), layer);
    }
    painter->restore();
}

InsetShadow::InsetShadow(QQuickItem* parent) : QQuickItem(parent), painter_(new InsetShadowPainter(this))
{
    painter_->setObjectName(QStringLiteral("varnel.vexa_kit.insetShadow.painter"));
    // Over every child the view holds.
    painter_->setZ(std::numeric_limits<float>::max());
    painter_->setVisible(false);
    connect(painter_, &InsetShadowPainter::shadowsChanged, this, &InsetShadow::shadowsChanged);
    connect(painter_, &SurfacePainterItem::borderRadiusChanged, this, &InsetShadow::borderRadiusChanged);
}

// Emits nothing itself: the painter's shadowsChanged is relayed by the connection made in the
// constructor.
void InsetShadow::setShadowList(const BoxShadowList& shadows)
{
    painter_->setShadowList(shadows);
    painter_->setVisible(!shadows.shadows.isEmpty());
}

void InsetShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    painter_->setSize(newGeometry.size());
}

} // namespace varnel::vexa_kit
