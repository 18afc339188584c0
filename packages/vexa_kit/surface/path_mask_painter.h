#pragma once
// An outline filled in white with anti-aliased edges: the coverage a path mask multiplies its content
// by. Painted on the CPU because Qt Quick 6.4 has no path fill a shader could read as a texture
// without multisampling.

#include <QPainterPath>
#include "vexa_kit/surface/shown_painted_item.h"
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class PathMaskPainter : public ShownPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PathMaskPainter(QQuickItem* parent = nullptr);

    const QPainterPath& path() const { return path_; }
    // In the painter's own coordinates.
    void setPath(const QPainterPath& path);

    void paint(QPainter* painter) override;

private:
    QPainterPath path_;
};

} // namespace varnel::vexa_kit
