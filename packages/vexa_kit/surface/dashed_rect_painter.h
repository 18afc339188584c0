#pragma once
// The patterned border of an outlined container, along its outline deflated by half the stroke
// width and traced from the end of the top-left corner: dots of the stroke's diameter every two
// stroke widths, or dashes of `dashLength` every `dashLength` + `dashGap`.

#include "vexa_kit/surface/surface_painter_item.h"

#include <QColor>

namespace varnel::vexa_kit {

class DashedRectPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY valuesChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY valuesChanged)
    Q_PROPERTY(bool dotted READ dotted WRITE setDotted NOTIFY valuesChanged)
    Q_PROPERTY(double dashLength READ dashLength WRITE setDashLength NOTIFY valuesChanged)
    Q_PROPERTY(double dashGap READ dashGap WRITE setDashGap NOTIFY valuesChanged)

public:
    explicit DashedRectPainter(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color) { setValue(color_, color); }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width) { setValue(strokeWidth_, width); }
    bool dotted() const { return dotted_; }
    void setDotted(bool dotted) { setValue(dotted_, dotted); }
    double dashLength() const { return dashLength_; }
    void setDashLength(double length) { setValue(dashLength_, length); }
    double dashGap() const { return dashGap_; }
    void setDashGap(double gap) { setValue(dashGap_, gap); }

    void paint(QPainter* painter) override;

private:

    QColor color_;
    double strokeWidth_ = 1;
    bool dotted_ = false;
    double dashLength_ = 3;
    double dashGap_ = 2;
};

// Strokes dashes of `length` every `length` + `gap` along every contour of `path`, each the stretch
// from its start to start + `length` clamped to the contour. A period of 0 or less strokes the whole
// contour, since no dash would ever end.
void strokeDashes(QPainter& painter, const QPainterPath& path, double length, double gap);

} // namespace varnel::vexa_kit
