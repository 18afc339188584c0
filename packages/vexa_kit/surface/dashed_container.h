#pragma once
// The dashed frame of the dashed button: dashes around the content along its full-size outline,
// `thickness` thick (the theme's scaling), whose changes of dash, gap, thickness, colour and corners
// animate over 150 ms, linearly.

#include "base/clock.h"
#include "vexa_kit/surface/surface_painter_item.h"
#include "vexa_kit/theme/scope_link.h"
#include "vexa_kit/theme/theme.h"

#include <QColor>
#include <QMetaType>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class AnimatedValueBuilder;
class FrameScheduler;

struct DashedContainerProperties {
    double dashLength = 3;
    double dashGap = 2;
    double thickness = 1;
    QColor color;
    ToolkitBorderRadius borderRadius;

    // Radii and colour by the usual rules (per corner; per channel, alpha included), the reals linearly.
    static DashedContainerProperties lerp(const DashedContainerProperties& a, const DashedContainerProperties& b, double t);
    bool operator==(const DashedContainerProperties&) const = default;
};

// Dashes along the outline of the full size (rounded when any radius is not 0), not deflated.
class DashedPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DashedPainter(QQuickItem* parent = nullptr);

    const DashedContainerProperties& properties() const { return properties_; }
    void setProperties(const DashedContainerProperties& properties);

    void paint(QPainter* painter) override;

private:
    DashedContainerProperties properties_;
};

class DashedContainer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double dashLength READ dashLength WRITE setDashLength NOTIFY valuesChanged)
    Q_PROPERTY(double dashGap READ dashGap WRITE setDashGap NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY valuesChanged)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners WRITE setCorners NOTIFY valuesChanged)

public:
    explicit DashedContainer(QQuickItem* parent = nullptr);

    double dashLength() const { return dashLength_; }
    void setDashLength(double length);
    double dashGap() const { return dashGap_; }
    void setDashGap(double gap);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    SurfaceCorners corners() const { return corners_; }
    void setCorners(const SurfaceCorners& corners);

    // Not owned; must outlive the view. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);

    DashedPainter* painter() const { return painter_; }

signals:
    void valuesChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void retarget();
    void show();

    double dashLength_ = 3;
    double dashGap_ = 2;
    QColor color_{Qt::transparent};
    SurfaceCorners corners_;
    QPointer<ScopeLink<ThemeValue>> theme_;
    DashedPainter* painter_;
    AnimatedValueBuilder* properties_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::DashedContainerProperties)
