#pragma once
// The painters of a half-open foldable: the inner screen bent along its hinge (from a snapshot of the
// live content, drawn once through each half's perspective matrix), the slab shells of both halves,
// the camera optics, the glass reflections, the side buttons and the plain island's indicator. They
// are handed finished geometry for one pose and compute no 3D geometry of their own. Geometry lists
// are compared by identity (the stage builds new ones for every pose), the pose and reflections by
// value.

#include "vexa_kit/mockup/mockup_foldable_style.h"
#include "vexa_kit/surface/surface_painter_item.h"

#include "vexa_core/mockup/core_mockup_fold_pose.h"
#include "vexa_core/mockup/mockup_fold_body_geometry.h"
#include "vexa_core/mockup/mockup_optics_projection.h"

#include <QImage>
#include <memory>

namespace varnel::vexa_kit {

using MockupShellList = std::shared_ptr<const QList<vexa_core::MockupSlabShell>>;
using MockupOpticalLayer = std::shared_ptr<const QList<vexa_core::MockupOpticalFace>>;
using MockupOutlineList = std::shared_ptr<const QList<vexa_core::MockupPolygon>>;

QPainterPath mockupShellPath(const vexa_core::MockupPolygon& points);
// A face's matrix as the plane projection it is on the face's own (z = 0) coordinates.
QTransform mockupFoldTransform(const vexa_core::MockupMatrix& matrix);

class MockupInnerFacePainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MockupInnerFacePainter(QQuickItem* parent = nullptr);

    void setShells(const MockupShellList& shells);
    void setOptics(const std::shared_ptr<const vexa_core::MockupOptics>& optics);
    // The backing clip the stage asked the geometry for; empty clips nothing.
    void setBackingClip(const vexa_core::MockupPolygon& clip) { assign(backingClip_, clip); }
    void setPose(const vexa_core::CoreMockupFoldPose& pose) { assign(pose_, pose); }
    void setResolved(const std::shared_ptr<const ResolvedMockupFoldable>& resolved);
    // While set, the item paints from the snapshot; else it paints the shells over the live content
    // below it.
    void setSnapshot(const QImage& image, double pixelRatio);
    void clearSnapshot();

    void paint(QPainter* painter) override;
    // Live: the content is drawn by the item below; only a flat pose's shells go over it.
    void paintLive(QPainter* painter, const QPointF& offset) const;
    void paintSnapshot(QPainter* painter, const QPointF& offset, const QSizeF& size, const QImage& image,
                       const QSizeF& sourceSize, double pixelRatio) const;

private:
    void paintHalf(QPainter* painter, const QImage& image, const QRectF& source, const QRectF& dest,
                   const vexa_core::MockupFoldFace& face, const QRectF& clip) const;
    void paintShell(QPainter* painter, const vexa_core::MockupSlabShell& shell) const;
    void paintBacking(QPainter* painter, const vexa_core::MockupSlabShell& shell) const;
    bool hasShells() const { return shells_ && !shells_->isEmpty(); }

    MockupShellList shells_;
    std::shared_ptr<const vexa_core::MockupOptics> optics_;
    vexa_core::MockupPolygon backingClip_;
    vexa_core::CoreMockupFoldPose pose_;
    std::shared_ptr<const ResolvedMockupFoldable> resolved_;
    QImage snapshot_;
    double snapshotRatio_ = 1;
};

class MockupOpticsPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MockupOpticsPainter(QQuickItem* parent = nullptr);
    void setFaces(const MockupOpticalLayer& faces);
    static void draw(QPainter* painter, const QList<vexa_core::MockupOpticalFace>& faces);
    void paint(QPainter* painter) override;

private:
    MockupOpticalLayer faces_;
};

class MockupGlassReflectionPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MockupGlassReflectionPainter(QQuickItem* parent = nullptr);
    void setReflection(const std::optional<vexa_core::MockupGlassReflection>& reflection)
    {
        assign(reflection_, reflection);
    }
    static void draw(QPainter* painter, const std::optional<vexa_core::MockupGlassReflection>& reflection);
    void paint(QPainter* painter) override;

private:
    std::optional<vexa_core::MockupGlassReflection> reflection_;
};

class MockupSideButtonPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MockupSideButtonPainter(QQuickItem* parent = nullptr);
    void setOutlines(const MockupOutlineList& outlines);
    void setColor(const QColor& color) { assign(color_, color); }
    void paint(QPainter* painter) override;

private:
    MockupOutlineList outlines_;
    QColor color_;
};

// The plain island's indicator: the ring glyph, then its dots. Paths compare by identity of their
// data, so the same resolved path does not repaint.
class MockupIndicatorPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPainterPath glyph READ glyph WRITE setGlyph NOTIFY valuesChanged)
    Q_PROPERTY(QColor glyphColor READ glyphColor WRITE setGlyphColor NOTIFY valuesChanged)
    Q_PROPERTY(QPainterPath dots READ dots WRITE setDots NOTIFY valuesChanged)
    Q_PROPERTY(QColor dotsColor READ dotsColor WRITE setDotsColor NOTIFY valuesChanged)

public:
    explicit MockupIndicatorPainter(QQuickItem* parent = nullptr);
    QPainterPath glyph() const { return glyph_; }
    void setGlyph(const QPainterPath& path) { setValue(glyph_, path); }
    QColor glyphColor() const { return glyphColor_; }
    void setGlyphColor(const QColor& color) { setValue(glyphColor_, color); }
    QPainterPath dots() const { return dots_; }
    void setDots(const QPainterPath& path) { setValue(dots_, path); }
    QColor dotsColor() const { return dotsColor_; }
    void setDotsColor(const QColor& color) { setValue(dotsColor_, color); }
    void paint(QPainter* painter) override;

private:
    QPainterPath glyph_;
    QColor glyphColor_;
    QPainterPath dots_;
    QColor dotsColor_;
};

} // namespace varnel::vexa_kit
