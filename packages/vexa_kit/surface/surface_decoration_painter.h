#pragma once
// An outlined container's box: its fill (colour or gradient) and, for a solid border, the border
// inside the outline, with per-corner radii.

#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_painter_item.h"

namespace varnel::vexa_kit {

class SurfaceDecorationPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer decoration READ decoration WRITE setDecoration NOTIFY valuesChanged)

public:
    explicit SurfaceDecorationPainter(QQuickItem* parent = nullptr);

    ResolvedOutlinedContainer decoration() const { return decoration_; }
    void setDecoration(const ResolvedOutlinedContainer& decoration);

    void paint(QPainter* painter) override;

private:
    ResolvedOutlinedContainer decoration_;
};

} // namespace varnel::vexa_kit
