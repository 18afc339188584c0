/*
 * Paints the bent inner screen and its decoration from geometry that the setters store.
 * MockupInnerFacePainter has two paths: without a snapshot it adds shells over the live content,
 * and with one it paints the scene back to front, the right half before the left. The static
 * draw() functions serve both their own items and that scene. Polygons pass through
 * mockupShellPath() and stay in body coordinates, which a translate by the overflow moves into the
 * item.
 */
#include "vexa_kit/mockup/mockup_fold_painters.h"

#include "vexa_kit/surface/surface_lerp.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

const QColor kSpineDark = QColor::fromRgba(0xFF17181B);
const QColor kButtonDark = QColor::fromRgba(0xFF0E1014);

QPointF foldPointOf(const MockupPoint& p) { return QPointF(p.x, p.y); }

// Replaces the colour's alpha instead of scaling it, so callers that want to keep the colour's own
// alpha multiply it in first.
QColor foldAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

// Runs clockwise from the top left. Qt counts arc angles counterclockwise, hence the sweeps of
// -90. For a rect 100 wide with a top right radius of 10, the line stops at x 90 and the arc, in
// the square from x 80 to 100, ends at (100, 10). Radii are not clamped, so neighbouring ones must
// fit their shared side.
QPainterPath foldRoundedRect(const QRectF& rect, const ToolkitBorderRadius& r)
{
    QPainterPath path;
    path.moveTo(rect.left() + r.topLeft, rect.top());
    path.lineTo(rect.right() - r.topRight, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r.topRight, rect.top(), 2 * r.topRight, 2 * r.topRight), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - r.bottomRight);
    path.arcTo(QRectF(rect.right() - 2 * r.bottomRight, rect.bottom() - 2 * r.bottomRight, 2 * r.bottomRight,
                      2 * r.bottomRight),
               0, -90);
    path.lineTo(rect.left() + r.bottomLeft, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft), 270, -90);
    path.lineTo(rect.left(), rect.top() + r.topLeft);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r.topLeft, 2 * r.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

// An empty polygon gives an empty path, and filling that paints nothing, so callers need not check
// first.
QPainterPath mockupShellPath(const MockupPolygon& points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(foldPointOf(points.first()));
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(foldPointOf(points[i]));
    path.closeSubpath();
    return path;
}

MockupInnerFacePainter::MockupInnerFacePainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void MockupInnerFacePainter::setShells(const MockupShellList& shells)
{
    if (shells_ == shells)
        return;
    shells_ = shells;
    update();
}

void MockupInnerFacePainter::setOptics(const std::shared_ptr<const MockupOptics>& optics)
{
    if (optics_ == optics)
        return;
    optics_ = optics;
    update();
}

void MockupInnerFacePainter::setResolved(const std::shared_ptr<const ResolvedMockupFoldable>& resolved)
{
    if (resolved_ == resolved)
        return;
    resolved_ = resolved;
    update();
}

// Image and ratio belong together and are not compared with the old ones, so each call repaints.
// The ratio must not be 0, because paint() divides by it.
void MockupInnerFacePainter::setSnapshot(const QImage& image, double pixelRatio)
{
    snapshot_ = image;
    snapshotRatio_ = pixelRatio;
    update();
}

void MockupInnerFacePainter::clearSnapshot()
{
    if (snapshot_.isNull())
        return;
    snapshot_ = QImage();
    update();
}

void MockupInnerFacePainter::paint(QPainter* painter)
{
    countPaint();
    if (!resolved_)
        return;
    if (snapshot_.isNull()) {
        paintLive(painter, QPointF());
        return;
    }
    // Turns pixels into logical units: an image 1200 pixels wide at ratio 2 gives 600.
    // paintSnapshot() multiplies by the ratio again, so the whole image is the source.
    const QSizeF source(snapshot_.width() / snapshotRatio_, snapshot_.height() / snapshotRatio_);
    paintSnapshot(painter, QPointF(), size(), snapshot_, source, snapshotRatio_);
}

void MockupInnerFacePainter::paintLive(QPainter* painter, const QPointF& offset) const
{
    if (!resolved_ || !pose_.innerFlat || !hasShells())
        return;
    painter->save();
    // The item starts outside the body by the overflow. With a left overflow of 20, body x 0 has
    // to land at item x 20.
    painter->translate(offset + QPointF(resolved_->overflow.left(), resolved_->overflow.top()));
    for (const MockupSlabShell& shell : *shells_)
        paintShell(painter, shell);
    painter->restore();
}

void MockupInnerFacePainter::paintSnapshot(QPainter* painter, const QPointF& offset, const QSizeF& size,
                                           const QImage& image, const QSizeF& sourceSize, double pixelRatio) const
{
    if (!resolved_)
        return;
    const ResolvedMockupFoldable& r = *resolved_;
    // The picture includes the overflow margin, so in body coordinates it starts at minus the
    // overflow: -20 for a left overflow of 20, which the translate below brings back to 0.
    const QRectF dest(QPointF(-r.overflow.left(), -r.overflow.top()), size);
    const QRectF source(0, 0, sourceSize.width() * pixelRatio, sourceSize.height() * pixelRatio);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(offset + QPointF(r.overflow.left(), r.overflow.top()));

    if (hasShells() && !shells_->first().spine.isEmpty())
        painter->fillPath(mockupShellPath(shells_->first().spine), lerpSurfaceColour(r.shellColor, kSpineDark, 0.28));

    // The backing clip: what is behind the cover while the device folds; the spine stays outside it.
    if (!backingClip_.isEmpty())
        painter->setClipPath(mockupShellPath(backingClip_), Qt::IntersectClip);

    // With a cover body, each shell's walls are painted after its half of the screen and lie over
    // it. Without one they come first and the picture goes over them.
    const bool profileMode = r.coverBody.has_value();
    // The rear lens comes before both backings, so they paint over it wherever they overlap.
    if (optics_)
        MockupOpticsPainter::draw(painter, optics_->rearLens);
    if (hasShells()) {
        // The first shell belongs to the right half and the last to the left, so the order of the
        // list matters.
        paintBacking(painter, shells_->first());
        if (!profileMode)
            paintShell(painter, shells_->first());
    }
    paintHalf(painter, image, source, dest, pose_.right,
              QRectF(QPointF(r.hingeX, dest.top()), QPointF(dest.right(), dest.bottom())));
    if (profileMode && hasShells())
        paintShell(painter, shells_->first());
    if (optics_) {
        MockupGlassReflectionPainter::draw(painter, optics_->rightReflection);
        MockupOpticsPainter::draw(painter, optics_->rightGlass);
        // While the cover is visible, the stage's own optics item draws these lenses; painting
        // them here as well would double them.
        if (!pose_.cover.visible)
            MockupOpticsPainter::draw(painter, optics_->coverLenses);
    }

    if (hasShells()) {
        // The left half repeats the sequence after the right one is complete, so it wins wherever
        // the two projections overlap.
        paintBacking(painter, shells_->last());
        if (!profileMode)
            paintShell(painter, shells_->last());
    }
    paintHalf(painter, image, source, dest, pose_.left,
              QRectF(QPointF(dest.left(), dest.top()), QPointF(r.hingeX, dest.bottom())));
    if (profileMode && hasShells())
        paintShell(painter, shells_->last());
    if (optics_) {
        MockupGlassReflectionPainter::draw(painter, optics_->leftReflection);
        MockupOpticsPainter::draw(painter, optics_->leftGlass);
    }
    painter->restore();
}

void MockupInnerFacePainter::paintHalf(QPainter* painter, const QImage& image, const QRectF& source,
                                       const QRectF& dest, const MockupFoldFace& face, const QRectF& clip) const
{
    if (!face.visible)
        return;
    const ResolvedMockupFoldable& r = *resolved_;
    painter->save();
    // The face matrix is combined with the translate already set. The clip and the picture are
    // given in flat coordinates after it, so the cut at the hinge is projected together with the
    // picture.
    painter->setTransform(mockupFoldTransform(face.matrix), true);
    // Antialiased edges on both sides of the cut would be partly transparent and let the
    // background through as a seam along the hinge.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setClipRect(clip, Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(dest, image, source);

    // The crease: a dark groove turning into a lit edge across the hinge, wider the further it bends.
    const double s = std::sin(pose_.hinge / 2);
    // For a pose width of 1000 and a hinge of pi/2 radians, s is about 0.707 and a about 18.4, so
    // the crease is nearly 37 wide and its darkest alpha about 0.2. A hinge of 0 gives a = 0 and
    // no crease.
    const double a = pose_.width * 0.026 * s;
    if (a > 0) {
        const QRectF crease(QPointF(r.hingeX - a, r.innerScreenRect.top()),
                            QPointF(r.hingeX + a, r.innerScreenRect.bottom()));
        // Stop 0.5 falls on the hinge. Both halves fill the same rectangle, but the clip leaves
        // the left half the dark stops and the right half the turn into the lit edge.
        QLinearGradient gradient(QPointF(crease.left(), crease.center().y()),
                                 QPointF(crease.right(), crease.center().y()));
        gradient.setColorAt(0, foldAlpha(Qt::black, 0));
        gradient.setColorAt(0.42, foldAlpha(Qt::black, 0.28 * s));
        gradient.setColorAt(0.5, foldAlpha(Qt::black, 0.28 * s));
        gradient.setColorAt(0.6, foldAlpha(Qt::white, 0.2 * s));
        gradient.setColorAt(1.0, foldAlpha(Qt::white, 0));
        painter->fillRect(crease, gradient);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    // The dim scales the colour's own alpha: 0.5 with an innerDim of 0.4 gives 0.2. It covers the
    // screen only, whereas the shade below covers the whole body.
    if (pose_.innerDim > 0)
        painter->fillPath(foldRoundedRect(r.innerScreenRect, r.innerScreenRadius),
                          foldAlpha(r.dimColor, r.dimColor.alphaF() * pose_.innerDim));
    const double v = face.shade * r.shadeStrength;
    if (v > 0) {
        // An odd number of quarter turns swaps the sides: a 400 by 800 device turned once has a
        // body of 800 by 400.
        const bool turned = r.quarterTurns % 2 != 0;
        const QRectF body(0, 0, turned ? r.height : r.width, turned ? r.width : r.height);
        painter->fillPath(foldRoundedRect(body, r.innerBodyRadius), foldAlpha(r.shadeColor, r.shadeColor.alphaF() * v));
    }
    painter->restore();
}

void MockupInnerFacePainter::paintShell(QPainter* painter, const MockupSlabShell& shell) const
{
    const ResolvedMockupFoldable& r = *resolved_;
    const QColor c = r.shellColor;
    // The sign picks the direction, white above 0 and black otherwise, and the size is the share
    // mixed in. The target takes the shell's alpha, so mixing does not make a translucent shell
    // more opaque.
    const auto tint = [&](double v) {
        QColor towards = v > 0 ? QColor(Qt::white) : QColor(Qt::black);
        towards.setAlphaF(c.alphaF());
        return lerpSurfaceColour(c, towards, std::abs(v));
    };
    const bool profileMode = r.coverBody.has_value();
    for (const MockupRailWall& wall : shell.walls) {
        const QPainterPath path = mockupShellPath(wall.points);
        if (!profileMode) {
            painter->fillPath(path, tint(wall.light * 0.5));
            continue;
        }
        // The axis comes back with the bulge first, yet the gradient runs from start to bulge, so
        // finishTints[0] lies at the start and finishTints[3] at the bulge.
        const auto [bulge, start] = MockupRailFinish::gradientAxis(wall);
        // Without a length the axis gives no direction, so the wall takes the bulge's tint as a
        // flat fill.
        if (bulge == start) {
            painter->fillPath(path, tint(wall.finishTints[3]));
            continue;
        }
        QLinearGradient gradient(foldPointOf(start), foldPointOf(bulge));
        const double stops[] = {0, 0.32, 0.68, 1.0};
        for (int i = 0; i < 4; ++i)
            gradient.setColorAt(stops[i], tint(wall.finishTints[size_t(i)]));
        painter->fillPath(path, gradient);
    }
    for (const MockupPolygon& button : shell.buttons)
        painter->fillPath(mockupShellPath(button), lerpSurfaceColour(c, kButtonDark, 0.325));
}

// The camera goes first and the outline is painted over it, so with an opaque shell colour only
// the part that stands out past the outline shows.
void MockupInnerFacePainter::paintBacking(QPainter* painter, const MockupSlabShell& shell) const
{
    const QColor c = resolved_->shellColor;
    if (!shell.rearCamera.isEmpty())
        painter->fillPath(mockupShellPath(shell.rearCamera), lerpSurfaceColour(c, kButtonDark, 0.65));
    painter->fillPath(mockupShellPath(shell.outline), c);
}

MockupOpticsPainter::MockupOpticsPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void MockupOpticsPainter::setFaces(const MockupOpticalLayer& faces)
{
    if (faces_ == faces)
        return;
    faces_ = faces;
    update();
}

void MockupOpticsPainter::draw(QPainter* painter, const QList<MockupOpticalFace>& faces)
{
    // fromRgba() takes alpha from the top byte. A face with rgb 0x102030 would be fully
    // transparent without the OR.
    for (const MockupOpticalFace& face : faces)
        painter->fillPath(mockupShellPath(face.points), QColor::fromRgba(0xFF000000u | face.rgb));
}

void MockupOpticsPainter::paint(QPainter* painter)
{
    countPaint();
    if (!faces_)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    draw(painter, *faces_);
}

MockupGlassReflectionPainter::MockupGlassReflectionPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

// Draws a band that is clear at both ends and reaches the reflection's opacity halfway. Equal end
// points give the gradient no axis, so nothing is drawn, as with no reflection.
void MockupGlassReflectionPainter::draw(QPainter* painter, const std::optional<MockupGlassReflection>& reflection)
{
    if (!reflection || reflection->start == reflection->end)
        return;
    QLinearGradient gradient(foldPointOf(reflection->start), foldPointOf(reflection->end));
    gradient.setColorAt(0, foldAlpha(Qt::white, 0));
    gradient.setColorAt(0.5, foldAlpha(Qt::white, reflection->opacity));
    gradient.setColorAt(1.0, foldAlpha(Qt::white, 0));
    painter->fillPath(mockupShellPath(reflection->outline), gradient);
}

void MockupGlassReflectionPainter::paint(QPainter* painter)
{
    countPaint();
    painter->setRenderHint(QPainter::Antialiasing);
    draw(painter, reflection_);
}

MockupSideButtonPainter::MockupSideButtonPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void MockupSideButtonPainter::setOutlines(const MockupOutlineList& outlines)
{
    if (outlines_ == outlines)
        return;
    outlines_ = outlines;
    update();
}

void MockupSideButtonPainter::paint(QPainter* painter)
{
    countPaint();
    if (!outlines_)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    for (const MockupPolygon& outline : *outlines_)
        painter->fillPath(mockupShellPath(outline), color_);
}

MockupIndicatorPainter::MockupIndicatorPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

// Both paths are filled in item coordinates as given, with no scaling to the item's size. The dots
// come second and so lie over the glyph.
void MockupIndicatorPainter::paint(QPainter* painter)
{
    countPaint();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(glyph_, glyphColor_);
    painter->fillPath(dots_, dotsColor_);
}

// The matrix is stored column by column, with the translation at 12 and 13. Points have z = 0, so
// entries 8 to 11 add nothing, and 2, 6 and 14 only yield a depth that a plane projection does not
// need. Entries 3, 7 and 15 carry the perspective divisor; without them the halves would lose
// their foreshortening.
QTransform mockupFoldTransform(const MockupMatrix& m)
{
    return QTransform(m[0], m[1], m[3], m[4], m[5], m[7], m[12], m[13], m[15]);
}

} // namespace varnel::vexa_kit
