#pragma once
// The lit edge of a glass surface, inside its outline: a band along the four sides (light along top
// and bottom, dark along left and right) that fades out toward each corner over `fade` of its run,
// and the bevel's rim, a stroke whose brightness follows the edge's angle to the light. `sheenOpacity`
// fades both with the surface.

#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_painter_item.h"

#include "vexa_core/surface/core_surface_edge_bevel.h"

#include <QColor>
#include <optional>

namespace varnel::vexa_kit {

class SurfaceSheenPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double bandWidth READ bandWidth WRITE setBandWidth NOTIFY valuesChanged)
    Q_PROPERTY(QColor lightColor READ lightColor WRITE setLightColor NOTIFY valuesChanged)
    Q_PROPERTY(QColor darkColor READ darkColor WRITE setDarkColor NOTIFY valuesChanged)
    Q_PROPERTY(double fade READ fade WRITE setFade NOTIFY valuesChanged)
    Q_PROPERTY(double sheenOpacity READ sheenOpacity WRITE setSheenOpacity NOTIFY valuesChanged)
    Q_PROPERTY(double rimWidth READ rimWidth WRITE setRimWidth NOTIFY valuesChanged)
    Q_PROPERTY(QColor rimColor READ rimColor WRITE setRimColor NOTIFY valuesChanged)
    // Sets every value above but the opacity, and the bevel, from a resolved sheen.
    Q_PROPERTY(varnel::vexa_kit::ResolvedSurfaceSheen sheen READ sheen WRITE setSheen NOTIFY valuesChanged)

public:
    explicit SurfaceSheenPainter(QQuickItem* parent = nullptr);

    double bandWidth() const { return bandWidth_; }
    void setBandWidth(double width) { setValue(bandWidth_, width); }
    QColor lightColor() const { return lightColor_; }
    void setLightColor(const QColor& color) { setValue(lightColor_, color); }
    QColor darkColor() const { return darkColor_; }
    void setDarkColor(const QColor& color) { setValue(darkColor_, color); }
    double fade() const { return fade_; }
    void setFade(double fade) { setValue(fade_, fade); }
    double sheenOpacity() const { return opacity_; }
    void setSheenOpacity(double opacity) { setValue(opacity_, opacity); }
    double rimWidth() const { return rimWidth_; }
    void setRimWidth(double width) { setValue(rimWidth_, width); }
    QColor rimColor() const { return rimColor_; }
    void setRimColor(const QColor& color) { setValue(rimColor_, color); }
    const std::optional<vexa_core::CoreSurfaceEdgeBevel>& bevel() const { return bevel_; }
    void setBevel(const std::optional<vexa_core::CoreSurfaceEdgeBevel>& bevel) { setValue(bevel_, bevel); }
    // Without bevel layers, which the painter does not draw.
    ResolvedSurfaceSheen sheen() const;
    void setSheen(const ResolvedSurfaceSheen& sheen);

    void paint(QPainter* painter) override;

private:
    void paintBand(QPainter& painter, double width, double height) const;
    void paintRim(QPainter& painter, double width, double height) const;

    double bandWidth_ = 0;
    QColor lightColor_;
    QColor darkColor_;
    double fade_ = 0;
    double opacity_ = 1;
    double rimWidth_ = 0;
    QColor rimColor_;
    std::optional<vexa_core::CoreSurfaceEdgeBevel> bevel_;
};

} // namespace varnel::vexa_kit
