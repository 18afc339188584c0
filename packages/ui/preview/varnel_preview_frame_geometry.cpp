/*
 * Turns a device selection and a fold angle into the geometry of one animation step, then fits
 * that geometry into the space a frame is given. previewFrameGeometry() lays the window on the
 * flat screen first; a foldable that is moving or not fully open goes on through the fold pose,
 * which gives the projected faces and the outlines that widen the content bounds.
 * previewFrameLayout() takes that value, scales the turned bounds into the space and shifts the
 * parts so that the content's top left corner is the origin. Neither function keeps state.
 */
#include "ui/preview/varnel_preview_frame_geometry.h"

#include "ui/preview/varnel_preview_device.h"
#include "ui/preview/varnel_preview_quarter_turns.h"
#include "vexa_kit/mockup/mockup_device_style.h"
#include "vexa_kit/mockup/mockup_foldable_style.h"

#include "vexa_core/mockup/core_mockup_fold_pose.h"
#include "vexa_core/mockup/mockup_fold_body_geometry.h"

#include <algorithm>
#include <cmath>

namespace varnel::ui {

using vexa_core::CoreMockupFoldPose;
using vexa_core::MockupDisplay;
using vexa_core::MockupMatrix;
using vexa_core::MockupRect;
using vexa_core::MockupViewport;

namespace {

// The pose's column-major matrices as the toolkit's.
QMatrix4x4 toolkitMatrix(const MockupMatrix& m)
{
    // The source stores one column after another, so row 0 of column 3, the x translation, is read
    // from m[3 * 4 + 0] = m[12]. Swapping the indices would transpose the matrix.
    QMatrix4x4 out;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            out(row, col) = float(m[size_t(col * 4 + row)]);
    return out;
}

vexa_core::MockupCorners cornersOf(const vexa_kit::ToolkitBorderRadius& r) { return {r.topLeft, r.topRight, r.bottomRight, r.bottomLeft}; }

// A bounding box that grows by points, zero-sized boxes included (a null QRectF would be skipped
// by united()).
struct Bounds {
    double left, top, right, bottom;
    explicit Bounds(const QRectF& r) : left(r.left()), top(r.top()), right(r.right()), bottom(r.bottom()) {}
    void add(QPointF p)
    {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    QRectF rect() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }
};

} // namespace

VarnelPreviewFrameGeometry previewFrameGeometry(const vexa_kit::ThemeData& theme, const vexa_core::MockupProfileSelection& selection,
                                                double angle, bool inMotion, std::optional<VarnelPreviewMeasurements> measurements)
{
    VarnelPreviewFrameGeometry g;
    g.foldable = selection.profile.kind == vexa_core::MockupDeviceKind::foldable;
    const MockupViewport v = g.foldable ? resolvePreviewFold(selection, angle) : selection.resolve();
    g.viewport = std::make_shared<const MockupViewport>(v);
    if (measurements && v.display() != selection.condition.display)
        measurements = VarnelPreviewMeasurements::fromViewport(v);
    g.measurements = std::move(measurements);

    // The phone is resolved for a foldable too, because the camera colour comes from it; its width
    // is used only without a fold.
    const vexa_kit::ResolvedMockupDevice phone = vexa_kit::resolveMockupDevice(theme, vexa_core::CoreMockupDevice::phone,
                                                                               vexa_core::CoreMockupOrientation::portrait, 480);
    g.cameraColor = phone.islandColor;
    std::optional<vexa_kit::ResolvedMockupFoldable> f;
    if (g.foldable)
        f = vexa_kit::resolveMockupFoldable(theme, false, 480, {.profile = selection});
    const double W = f ? f->width : phone.width;
    const double H = f ? f->height : v.bodyHeight() * W / v.bodyWidth();
    g.bodyWidth = W;
    g.bodyHeight = H;

    g.cover = f && v.display() == MockupDisplay::cover;
    const double fitW = g.cover ? f->coverWidth : W;
    const double fitH = g.cover ? f->coverHeight() : H;
    const vexa_core::MockupFrameFit fit = v.fitFrame(fitW, fitH);
    const double s = fit.scale;
    const MockupRect win = v.window();
    g.fitScale = s;
    g.windowSize = QSizeF(win.width, win.height);
    g.window = QRectF(fit.screen.left + win.left * s, fit.screen.top + win.top * s, win.width * s, win.height * s);

    // Motion counts as projected even at exactly 0 or 180 degrees, so the faces are there on the
    // end steps of a running fold.
    g.projected = f && ((0 < angle && angle < 180) || inMotion);
    g.content = QRectF(0, 0, W, H);
    // Fully open and at rest, the flat body is the whole answer. A shut device at rest goes on
    // from here without faces, since its content bounds still come from the projected cover.
    if (!f || !(g.projected || angle < 180))
        return g;

    // The pose is computed in an unturned space. An odd number of quarter turns swaps the sides,
    // so a 480 × 400 body with one turn gives pw = 400 and ph = 480.
    const int q = f->quarterTurns;
    const bool odd = q % 2 != 0;
    const double pw = odd ? H : W;
    const double ph = odd ? W : H;
    const vexa_core::MockupProfile& profile = selection.profile;
    const bool clamshell = profile.clamshell;
    const CoreMockupFoldPose pose =
            CoreMockupFoldPose::compute(!clamshell, clamshell, profile.foldCamera, false, angle, profile.foldThreshold, ph, f->depth, pw);
    // Pose space to body space.
    const PreviewQuarterTurns orient{q, pw, ph};
    const auto toPose = [&](QPointF p) {
        const MockupRect r = v.rectInFoldPose({p.x(), p.y(), 0, 0}, fitW, fitH);
        return QPointF(r.left, r.top);
    };
    // Perspective can turn the rectangle into an uneven quadrilateral, so all four corners are
    // projected and boxed in pose space before the turn back to body space.
    const auto project = [&](const QRectF& body) {
        const MockupRect r = v.rectInFoldPose({body.left(), body.top(), body.width(), body.height()}, fitW, fitH);
        const vexa_core::MockupPoint corners[] = {CoreMockupFoldPose::project(pose.cover.matrix, r.left, r.top),
                                                  CoreMockupFoldPose::project(pose.cover.matrix, r.left + r.width, r.top),
                                                  CoreMockupFoldPose::project(pose.cover.matrix, r.left, r.top + r.height),
                                                  CoreMockupFoldPose::project(pose.cover.matrix, r.left + r.width, r.top + r.height)};
        Bounds box(QRectF(corners[0].x, corners[0].y, 0, 0));
        for (const auto& c : corners)
            box.add({c.x, c.y});
        return orient.rect(box.rect());
    };

    if (g.cover) {
        g.content = project(QRectF(0, 0, fitW, fitH));
        g.window = project(g.window);
    } else {
        // An empty box at the body's centre is only a seed; the outlines added below give it its
        // size.
        g.content = QRectF(W / 2, H / 2, 0, 0);
    }

    if (g.projected) {
        // Taken before the window moved onto the projected cover: the faces map the window as it
        // lies on the flat screen.
        const QRectF flatWindow(fit.screen.left + win.left * s, fit.screen.top + win.top * s, win.width * s, win.height * s);
        const auto sourceToPose = [&](QPointF p) { return toPose(flatWindow.topLeft() + p * s); };
        // S takes window coordinates to the pose and O takes the pose to the body, so the product
        // O * face * S below acts on a window point from right to left.
        const QMatrix4x4 S = foldCoordinateBasis(sourceToPose);
        const QMatrix4x4 O = foldCoordinateBasis([&](QPointF p) { return orient.point(p); });
        const QRectF windowBox(0, 0, win.width, win.height);
        const QMatrix4x4 back = S.inverted();
        const QList<const vexa_core::MockupFoldFace*> faces =
                g.cover ? QList<const vexa_core::MockupFoldFace*>{&pose.cover} : QList<const vexa_core::MockupFoldFace*>{&pose.left, &pose.right};
        for (int i = 0; i < faces.size(); ++i) {
            if (!faces[i]->visible)
                continue;
            QRectF bounds = windowBox;
            if (!g.cover) {
                // The halves are cut in pose space, where the hinge is the vertical line x = e,
                // then taken back to window coordinates. With pw = 480 and e = 240 they span 0 to
                // 240 and 240 to 480, and the intersection drops what lies outside the window.
                const double e = f->hingeX;
                const QRectF half = i == 0 ? QRectF(0, 0, e, ph) : QRectF(e, 0, pw - e, ph);
                bounds = back.mapRect(half).intersected(windowBox);
            }
            g.faces.append({bounds, O * toolkitMatrix(faces[i]->matrix) * S});
        }
    }

    const vexa_core::MockupFoldBodyGeometry body(pose);
    const MockupRect poseCoverBody{f->poseCoverBody().x(), f->poseCoverBody().y(), f->poseCoverBody().width(), f->poseCoverBody().height()};
    const vexa_core::MockupCorners coverCorners = cornersOf(f->coverBodyRadius);
    const vexa_core::MockupCorners innerCorners = cornersOf(f->innerBodyRadius);
    // The shells use the fully open viewport whatever the current angle. It is passed by address,
    // so it has to outlive the calls below.
    const MockupViewport open = selection.resolve(180.0);
    QList<vexa_core::MockupPolygon> outlines;
    outlines.append(body.backingClip(clamshell, poseCoverBody, coverCorners, innerCorners, f->coverBody.has_value(), profile.foldThreshold));
    const QList<vexa_core::MockupSlabShell> shells =
            body.slabShells(&open, clamshell ? std::optional(poseCoverBody) : std::nullopt, coverCorners, innerCorners, true);
    if (!g.cover) {
        for (const vexa_core::MockupSlabShell& shell : shells)
            outlines.append(shell.outline);
    }
    if (!shells.isEmpty())
        outlines.append(shells.first().spine);
    outlines.append(body.sideButtonOutlines(clamshell, poseCoverBody, &open));
    // The outlines are in pose space, so each point is turned before it is added. The result can
    // start left of or above 0, which previewFrameLayout() shifts away.
    Bounds widened(g.content);
    for (const vexa_core::MockupPolygon& polygon : outlines)
        for (const vexa_core::MockupPoint& p : polygon)
            widened.add(orient.point({p.x, p.y}));
    g.content = widened.rect();
    return g;
}

VarnelPreviewFrameLayout previewFrameLayout(const VarnelPreviewFrameGeometry& geometry, QSizeF space, double theta,
                                            std::optional<double> maxScale)
{
    VarnelPreviewFrameLayout out;
    const QRectF& c = geometry.content;
    // A turned w × h box needs w·|cos| + h·|sin| across and w·|sin| + h·|cos| down. For 400 × 800
    // content at a quarter turn in a 400 × 400 space that is 800 by 400, so k = min(0.5, 1) = 0.5.
    const double cs = std::abs(std::cos(theta));
    const double sn = std::abs(std::sin(theta));
    double k = std::min(space.width() / (c.width() * cs + c.height() * sn), space.height() / (c.width() * sn + c.height() * cs));
    if (maxScale) {
        // Measured on the window as drawn: on the shut cover the camera's perspective draws it a
        // little larger than the flat fit, which a cap on the fit alone would let past the cap.
        const QSizeF logical = geometry.windowSize;
        const double drawn = logical.width() > 0 && logical.height() > 0
                                     ? std::max(geometry.window.width() / logical.width(), geometry.window.height() / logical.height())
                                     : geometry.fitScale;
        // The divisor is in body units per logical pixel and k in stack units per body unit, so a
        // cap of 1 over a window drawn at 0.5 allows k up to 2.
        k = std::min(k, *maxScale / std::max(drawn, geometry.fitScale));
    }
    // A space under the margins, an empty content or a geometry that is not a number all give an
    // empty frame rather than sizes Qt cannot lay out.
    if (!std::isfinite(k) || !(k > 0) || space.width() <= 0 || space.height() <= 0)
        return out;
    out.scale = k;
    const auto place = [&](const QRectF& r) { return QRectF((r.left() - c.left()) * k, (r.top() - c.top()) * k, r.width() * k, r.height() * k); };
    out.stack = c.size() * k;
    out.device = place(QRectF(0, 0, geometry.bodyWidth, geometry.bodyHeight));
    out.window = place(geometry.window);
    // QMatrix4x4 multiplies on the right, so the translation written last acts first on a point,
    // which matches place(). The face bounds stay as they are because they are in window
    // coordinates.
    QMatrix4x4 toStack;
    toStack.scale(float(k), float(k));
    toStack.translate(float(-c.left()), float(-c.top()));
    for (const VarnelFoldFace& face : geometry.faces)
        out.faces.append({face.bounds, toStack * face.matrix});
    out.screenScale = geometry.windowSize.width() > 0 ? geometry.window.width() * k / geometry.windowSize.width() : 0;
    return out;
}

} // namespace varnel::ui
