#pragma once
// Inner shadows over a surface's content, clipped to its outline: each shadow's colour is left only
// along the inner edges, strongest where its shifted and shrunk hole leaves the shape. Nothing is
// drawn without shadows. The painter sits over the content the view holds.

#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_painter_item.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class InsetShadowPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList shadows READ shadowList WRITE setShadowList NOTIFY shadowsChanged)

public:
    explicit InsetShadowPainter(QQuickItem* parent = nullptr);

    const QList<ToolkitBoxShadow>& shadows() const { return shadows_.shadows; }
    void setShadows(const QList<ToolkitBoxShadow>& shadows) { setShadowList({shadows}); }
    BoxShadowList shadowList() const { return shadows_; }
    void setShadowList(const BoxShadowList& shadows);

    void paint(QPainter* painter) override;

signals:
    void shadowsChanged();

private:
    BoxShadowList shadows_;
};

class InsetShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList shadows READ shadowList WRITE setShadowList NOTIFY shadowsChanged)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners WRITE setCorners NOTIFY borderRadiusChanged)

public:
    explicit InsetShadow(QQuickItem* parent = nullptr);

    void setShadows(const QList<ToolkitBoxShadow>& shadows) { setShadowList({shadows}); }
    BoxShadowList shadowList() const { return painter_->shadowList(); }
    void setShadowList(const BoxShadowList& shadows);
    void setBorderRadius(const ToolkitBorderRadius& radius) { setCorners({radius}); }
    SurfaceCorners corners() const { return painter_->corners(); }
    void setCorners(const SurfaceCorners& corners) { painter_->setCorners(corners); }
    InsetShadowPainter* painter() const { return painter_; }

signals:
    void shadowsChanged();
    void borderRadiusChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    InsetShadowPainter* painter_;
};

} // namespace varnel::vexa_kit
