#pragma once
// Draws an SVG document over the item's square in one colour: the document is rendered with Qt SVG
// and the colour is painted through its shape (source-in), so only the shape's coverage is kept.
// Nothing is drawn for empty or unreadable text.

#include <QColor>
#include <QImage>
#include "vexa_kit/surface/shown_painted_item.h"
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class IconPainter : public ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString svg READ svg WRITE setSvg NOTIFY svgChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit IconPainter(QQuickItem* parent = nullptr);

    const QString& svg() const { return svg_; }
    void setSvg(const QString& svg);
    const QColor& color() const { return color_; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    // The tinted picture at `pixels`; null for empty or unreadable text.
    static QImage tint(const QString& svg, const QColor& color, const QSize& pixels);

signals:
    void svgChanged();
    void colorChanged();

private:
    QString svg_;
    QColor color_;
};

} // namespace varnel::vexa_kit
