/*
 * Paints an SVG as a one-colour shape. The setters store a value and request a repaint; paint
 * works out the size in device pixels, has tint render the document afresh at that size, and draws
 * the picture scaled to the item.
 */
#include "vexa_kit/icons/icon_painter.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <cmath>

namespace varnel::vexa_kit {

IconPainter::IconPainter(QQuickItem* parent) : ShownPaintedItem(parent)
{
    setAntialiasing(true);
}

void IconPainter::setSvg(const QString& svg)
{
    if (svg_ == svg)
        return;
    svg_ = svg;
    emit svgChanged();
    update();
}

void IconPainter::setColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

QImage IconPainter::tint(const QString& svg, const QColor& color, const QSize& pixels)
{
    if (svg.isEmpty() || pixels.isEmpty())
        return {};
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // Source-in multiplies the fill by the alpha already there: a half-covered pixel filled with
    // opaque red becomes half-transparent red, whatever colour the SVG gave it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    // The painter is still in scope at the return, so it must release the image first.
    painter.end();
    return image;
}

void IconPainter::paint(QPainter* painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so that no fraction of a pixel is lost: 17 units at ratio 1.5 give 25.5, so 26
    // pixels.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    const QImage image = tint(svg_, color_, pixels);
    if (!image.isNull())
        painter->drawImage(QRectF(0, 0, width(), height()), image);
}

} // namespace varnel::vexa_kit
