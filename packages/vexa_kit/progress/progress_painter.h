#pragma once
// The progress bar's track with its fill or moving segment: the track fills the item's rounded shape,
// and the part from `fillLeft` `fillWidth` wide, with the same corners, is drawn clipped to that shape,
// so neither a thin fill nor a segment entering past an end ever shows outside the track.

#include "vexa_kit/surface/surface_painter_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ProgressPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY valuesChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY valuesChanged)
    Q_PROPERTY(double fillLeft READ fillLeft WRITE setFillLeft NOTIFY valuesChanged)
    Q_PROPERTY(double fillWidth READ fillWidth WRITE setFillWidth NOTIFY valuesChanged)

public:
    explicit ProgressPainter(QQuickItem* parent = nullptr);

    QColor trackColor() const { return trackColor_; }
    void setTrackColor(const QColor& color) { setValue(trackColor_, color); }
    QColor fillColor() const { return fillColor_; }
    void setFillColor(const QColor& color) { setValue(fillColor_, color); }
    double fillLeft() const { return fillLeft_; }
    void setFillLeft(double left) { setValue(fillLeft_, left); }
    double fillWidth() const { return fillWidth_; }
    void setFillWidth(double width) { setValue(fillWidth_, width); }

    void paint(QPainter* painter) override;

private:
    QColor trackColor_;
    QColor fillColor_;
    double fillLeft_ = 0;
    double fillWidth_ = 0;
};

} // namespace varnel::vexa_kit
