#pragma once
// The spinner: a full circle in the track colour and, on it, an arc of `sweep` radians in the
// indicator colour with round caps, starting at `startAngle` (radians, 0 pointing right, clockwise).
// The circle's radius is (shorter side − stroke width) / 2 about the item's centre.

#include "vexa_kit/surface/surface_painter_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SpinnerPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY valuesChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY valuesChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY valuesChanged)
    Q_PROPERTY(double sweep READ sweep WRITE setSweep NOTIFY valuesChanged)
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle NOTIFY valuesChanged)

public:
    explicit SpinnerPainter(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color) { setValue(color_, color); }
    QColor trackColor() const { return trackColor_; }
    void setTrackColor(const QColor& color) { setValue(trackColor_, color); }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width) { setValue(strokeWidth_, width); }
    double sweep() const { return sweep_; }
    void setSweep(double sweep) { setValue(sweep_, sweep); }
    double startAngle() const { return startAngle_; }
    void setStartAngle(double angle) { setValue(startAngle_, angle); }

    // The circle both strokes follow.
    double radius() const;

    void paint(QPainter* painter) override;

private:
    QColor color_;
    QColor trackColor_;
    double strokeWidth_ = 0;
    double sweep_ = 0;
    double startAngle_ = 0;
};

} // namespace varnel::vexa_kit
