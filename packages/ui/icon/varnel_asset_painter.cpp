/*
 * Reads an SVG resource when the source changes and keeps its bytes, so painting does not go back
 * to the resource. An untinted picture is rendered straight from those bytes as vectors. A tinted
 * one becomes an image at device pixels, which is then drawn over the item's box.
 */
#include "ui/icon/varnel_asset_painter.h"

#include "vexa_kit/icons/icon_painter.h"

#include <QFile>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <cmath>

namespace varnel::ui {

VarnelAssetPainter::VarnelAssetPainter(QQuickItem* parent) : vexa_kit::ShownPaintedItem(parent)
{
    setAntialiasing(true);
}

QByteArray VarnelAssetPainter::read(const QString& source)
{
    QFile file(QStringLiteral(":/varnel/ui/") + source);
    if (source.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    // Text that does not parse as SVG counts as no picture, so `valid` turns false and paint draws
    // nothing.
    return QSvgRenderer(text).isValid() ? text : QByteArray();
}

void VarnelAssetPainter::setSource(const QString& source)
{
    if (source_ == source)
        return;
    source_ = source;
    // Loaded before the signal, because `valid` is read again on sourceChanged.
    svg_ = read(source);
    emit sourceChanged();
    update();
}

void VarnelAssetPainter::setTint(const QVariant& tint)
{
    const std::optional<QColor> next = tint.isValid() && !tint.isNull() ? std::optional(tint.value<QColor>()) : std::nullopt;
    if (next == tint_)
        return;
    tint_ = next;
    emit tintChanged();
    update();
}

void VarnelAssetPainter::paint(QPainter* painter)
{
    if (svg_.isEmpty())
        return;
    const QRectF box(0, 0, width(), height());
    if (!tint_) {
        QSvgRenderer renderer(svg_);
        renderer.render(painter, box);
        return;
    }
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up to cover a fractional box: 15 wide at ratio 1.5 is 22.5, so 23 pixels.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const QImage image = vexa_kit::IconPainter::tint(QString::fromUtf8(svg_), *tint_, pixels);
    if (!image.isNull())
        painter->drawImage(box, image);
}

} // namespace varnel::ui
