#pragma once
// Shadows cast by a translucent surface, drawn outside its outline only, so the fill never shows them
// through. Switching `active` grows them from nothing or shrinks them to nothing over `duration`
// (through the reduced-motion rule; 0: at once); without shadows, or fully shrunk, the content is
// shown alone. The painter sits behind the content the view holds and reaches past its bounds.

#include "base/clock.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_painter_item.h"
#include "vexa_kit/theme/theme_data.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class AnimatedValueBuilder;
class FrameScheduler;

// The theme's cast layers that are not inset, strengthened for its brightness, in the "shadow"
// colour; none when the geometry casts nothing.
QList<ToolkitBoxShadow> resolveInjectedCast(const ThemeData& theme);

// Every shadow grown from nothing: offset, blur and spread × t, the colour kept. Empty at t ≤ 0.
QList<ToolkitBoxShadow> growShadows(const QList<ToolkitBoxShadow>& shadows, double t);

// Paints shadows outside the outline of a surface that lies `reach()` + 1 inside its own bounds.
class CastPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CastPainter(QQuickItem* parent = nullptr);

    const QList<ToolkitBoxShadow>& shadows() const { return shadows_; }
    void setShadows(const QList<ToolkitBoxShadow>& shadows);
    // The largest offset length + blur + spread, at least 0.
    double reach() const;
    bool outsideOnly() const { return outsideOnly_; }
    void setOutsideOnly(bool outsideOnly) { assign(outsideOnly_, outsideOnly); }

    void paint(QPainter* painter) override;

private:
    QList<ToolkitBoxShadow> shadows_;
    bool outsideOnly_ = true;
};

class InjectedCast : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList shadows READ shadowList WRITE setShadowList NOTIFY shadowsChanged)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners WRITE setCorners NOTIFY borderRadiusChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // Milliseconds, before the reduced-motion rule.
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    // Off: the shadows are drawn whole behind the content (an opaque surface hides what lies inside).
    Q_PROPERTY(bool outsideOnly READ outsideOnly WRITE setOutsideOnly NOTIFY activeChanged)

public:
    explicit InjectedCast(QQuickItem* parent = nullptr);

    BoxShadowList shadowList() const { return shadows_; }
    void setShadowList(const BoxShadowList& shadows);
    void setShadows(const QList<ToolkitBoxShadow>& shadows) { setShadowList({shadows}); }
    SurfaceCorners corners() const { return painter_->corners(); }
    void setCorners(const SurfaceCorners& corners) { painter_->setCorners(corners); }
    void setBorderRadius(const ToolkitBorderRadius& radius) { setCorners({radius}); }
    bool active() const { return active_; }
    void setActive(bool active);
    int duration() const { return duration_; }
    void setDuration(int milliseconds);
    bool outsideOnly() const { return painter_->outsideOnly(); }
    void setOutsideOnly(bool outsideOnly);

    // Not owned; must outlive the view. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);

    // The painter behind the content; hidden while it has nothing to paint.
    CastPainter* painter() const { return painter_; }

signals:
    void shadowsChanged();
    void borderRadiusChanged();
    void activeChanged();
    void durationChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void repaint();
    void place();

    BoxShadowList shadows_;
    bool active_ = true;
    int duration_ = 0;
    CastPainter* painter_;
    AnimatedValueBuilder* growth_;
};

} // namespace varnel::vexa_kit
