#pragma once
// One rounded-rect stroke of a mockup (rim highlight, rim sheen, bezel edge, battery outline), placed
// by the stroke's own rect in the parent's coordinates whatever this item's box, so a stroke drawn
// outside its rect is not cut off where the item is given room round it. Centred on the rect's
// edge shrunk by half the width, or grown by it when `outside`; a gradient, when the stroke has
// one, spans the rect. Repaints only for a different stroke or side.

#include "vexa_kit/mockup/mockup_device_parts.h"
#include "vexa_kit/surface/surface_painter_item.h"

namespace varnel::vexa_kit {

class MockupStrokePainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MockupStroke stroke READ stroke WRITE setStroke NOTIFY valuesChanged)
    Q_PROPERTY(bool outside READ outside WRITE setOutside NOTIFY valuesChanged)

public:
    explicit MockupStrokePainter(QQuickItem* parent = nullptr);

    MockupStroke stroke() const { return stroke_; }
    void setStroke(const MockupStroke& stroke) { setValue(stroke_, stroke); }
    bool outside() const { return outside_; }
    void setOutside(bool outside) { setValue(outside_, outside); }

    void paint(QPainter* painter) override;

private:
    MockupStroke stroke_;
    bool outside_ = false;
};

} // namespace varnel::vexa_kit
