#pragma once
// The empty colour swatch: a dashed rounded outline and nothing else. Dashes that lie on a side are
// drawn as single straight lines, so their ends stay crisp; only the dashes that turn a corner are
// cut from the rounded path.

#include "vexa_kit/surface/surface_painter_item.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QSizeF>

namespace varnel::vexa_kit {

struct DashedOutline {
    // In the outline's direction (clockwise from the end of the top-left corner).
    QList<QLineF> straight;
    // One subpath per dash.
    QPainterPath corners;
};

// The dashes of `dash` every `dash` + `gap` along the rounded rectangle of `size`, moved in by half
// of `strokeWidth` so the stroke stays inside; radii that no longer fit are scaled down.
DashedOutline dashedOutline(const QSizeF& size, const ToolkitBorderRadius& radius, double strokeWidth, double dash,
                            double gap);

class DashedOutlinePainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY valuesChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY valuesChanged)
    Q_PROPERTY(double dashLength READ dashLength WRITE setDashLength NOTIFY valuesChanged)
    Q_PROPERTY(double dashGap READ dashGap WRITE setDashGap NOTIFY valuesChanged)

public:
    explicit DashedOutlinePainter(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color) { setValue(color_, color); }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width) { setValue(strokeWidth_, width); }
    double dashLength() const { return dashLength_; }
    void setDashLength(double length) { setValue(dashLength_, length); }
    double dashGap() const { return dashGap_; }
    void setDashGap(double gap) { setValue(dashGap_, gap); }

    // What the next paint draws.
    DashedOutline outline() const;

    void paint(QPainter* painter) override;

private:
    QColor color_;
    double strokeWidth_ = 1;
    double dashLength_ = 3;
    double dashGap_ = 2;
};

} // namespace varnel::vexa_kit
