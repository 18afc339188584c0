#pragma once
// The base of the surface painters: a painted item along an outline of four corner radii. A painter
// repaints only when one of its values differs from the one it holds.

#include "vexa_kit/surface/surface_corners.h"

#include "vexa_kit/surface/shown_painted_item.h"
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SurfacePainterItem : public ShownPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners WRITE setCorners NOTIFY borderRadiusChanged)

public:
    explicit SurfacePainterItem(QQuickItem* parent = nullptr);

    const ToolkitBorderRadius& borderRadius() const { return corners_.radius; }
    void setBorderRadius(const ToolkitBorderRadius& radius) { setCorners({radius}); }
    SurfaceCorners corners() const { return corners_; }
    void setCorners(const SurfaceCorners& corners);

    // Paints since creation; a test reads it to see that equal values do not repaint.
    int paintCount() const { return paintCount_; }

signals:
    void borderRadiusChanged();
    // Any of a painter's own values changed.
    void valuesChanged();

protected:
    // Stores `value` and schedules a repaint when it differs; true then.
    template <class T>
    bool assign(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        update();
        return true;
    }
    // assign(), telling valuesChanged when the value differs.
    template <class T>
    void setValue(T& field, const T& value)
    {
        if (assign(field, value))
            emit valuesChanged();
    }
    void countPaint() { ++paintCount_; }

private:
    SurfaceCorners corners_;
    int paintCount_ = 0;
};

} // namespace varnel::vexa_kit
