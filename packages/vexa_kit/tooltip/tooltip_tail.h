#pragma once
// The tooltip's tail: a triangle in the bubble's colour at the centre of the bubble's edge that faces
// the child, pushed out by its height and pointing at the child. It is drawn only when both its
// width and height are above 0, which the resolved tooltip never gives.

#include "vexa_core/component/contracts/tooltip/core_tooltip_position.h"

#include <QColor>
#include <QPolygonF>
#include "vexa_kit/surface/shown_painted_item.h"
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// The tail's box next to `bubble` (both in the same coordinates): width × height for `top` and
// `bottom`, height × width for `left` and `right`.
QRectF tooltipTailRect(vexa_core::CoreTooltipPosition position, const QRectF& bubble, double width, double height);
// The triangle in the tail's own box of `size`.
QPolygonF tooltipTailPath(vexa_core::CoreTooltipPosition position, QSizeF size);

class TooltipTail : public ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A CoreTooltipPosition by name; the bubble's current side.
    Q_PROPERTY(QString side READ side WRITE setSide NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY valuesChanged)
    Q_PROPERTY(double tailWidth READ tailWidth WRITE setTailWidth NOTIFY valuesChanged)
    Q_PROPERTY(double tailHeight READ tailHeight WRITE setTailHeight NOTIFY valuesChanged)
    // The bubble's box in the parent's coordinates.
    Q_PROPERTY(QRectF bubble READ bubble WRITE setBubble NOTIFY valuesChanged)

public:
    explicit TooltipTail(QQuickItem* parent = nullptr);

    QString side() const;
    void setSide(const QString& side);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    double tailWidth() const { return width_; }
    void setTailWidth(double width);
    double tailHeight() const { return height_; }
    void setTailHeight(double height);
    QRectF bubble() const { return bubble_; }
    void setBubble(const QRectF& bubble);

    bool shown() const { return width_ > 0 && height_ > 0; }
    void paint(QPainter* painter) override;

signals:
    void valuesChanged();

private:
    void place();

    vexa_core::CoreTooltipPosition position_ = vexa_core::CoreTooltipPosition::top;
    QColor color_;
    double width_ = 0;
    double height_ = 0;
    QRectF bubble_;
};

} // namespace varnel::vexa_kit
