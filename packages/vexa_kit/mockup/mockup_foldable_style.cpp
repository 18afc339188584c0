/*
 * Turns a theme, a width and an optional measured profile into the sizes, radii, colours and
 * timing for drawing a folding device, and into the status strip for its plain screens. With a
 * profile, both faces come from viewports resolved at 180° and 0° and are turned into the pose
 * frame. Without one, they come from a tablet and a phone mockup sized by the shared layout
 * computation. The status strip starts from that same layout, and its two glyphs are built in
 * design units and then mapped onto the indicator box.
 */
#include "vexa_kit/mockup/mockup_foldable_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/mockup/mockup_device_style.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/outlined_container_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/mockup/core_mockup_foldable_layout.h"
#include "vexa_core/mockup/mockup_viewport.h"
#include "vexa_core/typography/core_text_style_token.h"

#include <QTransform>
#include <cmath>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// Both rectangles are in the pose frame, and both radii are already multiplied by the fit's scale.
struct FoldableProfileGeometry {
    QRectF body;
    ToolkitBorderRadius bodyRadius;
    QRectF screen;
    ToolkitBorderRadius screenRadius;
};

QRectF foldableRectOf(const MockupRect& r) { return QRectF(r.left, r.top, r.width, r.height); }

QRectF foldableScaledRect(const MockupRect& r, double s) { return QRectF(r.left * s, r.top * s, r.width * s, r.height * s); }

ToolkitBorderRadius foldableScaled(const ToolkitBorderRadius& r, double k)
{
    return {r.topLeft * k, r.topRight * k, r.bottomLeft * k, r.bottomRight * k};
}

ToolkitBorderRadius foldableRadiusOf(const CoreBorderRadius& r)
{
    return {r.topLeft, r.topRight, r.bottomLeft, r.bottomRight};
}

// The body and screen of a measured face fitted into w × h, turned into the pose frame. The body's
// outset matches the bezel the viewport gives the body, so the rounded outline hugs it.
FoldableProfileGeometry foldableProfileGeometry(const MockupViewport& viewport, double w, double h)
{
    // The unturned w and h go to the fit and again to each rectInFoldPose call, which does the
    // turning; swapping them beforehand would turn the face twice.
    const MockupFrameFit frame = viewport.fitFrame(w, h);
    const MockupCorners corners = viewport.cornersInFoldPose();
    const MockupProfile& profile = viewport.profile();
    // Keep these thicknesses equal to faceBezelOf in the profile face, or the folding and the flat
    // drawing of one device get different corners. The outset is added before scaling: a screen
    // radius of 20 with outset 12 at scale 0.5 gives a body radius of 16 and a screen radius of
    // 10, so the gap of 6 is the scaled bezel.
    const double outset = profile.kind != MockupDeviceKind::foldable ? 4 : profile.clamshell ? 8 : 12;
    return {foldableRectOf(viewport.rectInFoldPose(frame.body, w, h)),
            foldableScaled(profileRadius(corners, outset), frame.scale),
            foldableRectOf(viewport.rectInFoldPose(frame.screen, w, h)),
            foldableScaled(profileRadius(corners), frame.scale)};
}

// One cubic segment from the implicit start (0, 0) to (1, 1), the end point QEasingCurve needs for
// a complete spline.
QEasingCurve foldableCurve(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

} // namespace

// A measured cover body wins. Otherwise the axes swap for an odd number of quarter turns: an open
// body 200 wide and 480 high gives a cover of 240 × 200 in the pose frame, half the height running
// across it.
QRectF ResolvedMockupFoldable::poseCoverBody() const
{
    if (coverBody)
        return *coverBody;
    return QRectF(0, 0, poseCoverWidth(), quarterTurns % 2 != 0 ? width : height);
}

// The same outset on each corner keeps the outline concentric with the one inside it, so even a
// square corner becomes round: radius 0 with outset 12 gives 12.
ToolkitBorderRadius profileRadius(const MockupCorners& corners, double outset)
{
    return {corners.topLeft + outset, corners.topRight + outset, corners.bottomLeft + outset,
            corners.bottomRight + outset};
}

// Grows one box from the body over the buttons and shadows, then measures how far each side moved.
// Starting from the body means that anything lying inside it adds nothing.
QMarginsF mockupOverflowOf(const QRectF& body, const QList<QRectF>& buttons, const QList<ToolkitBoxShadow>& shadows)
{
    QRectF bounds = body;
    for (const QRectF& button : buttons)
        bounds = bounds.united(button);
    for (const ToolkitBoxShadow& shadow : shadows) {
        // Three sigmas cover practically all of a Gaussian blur. A blur radius of 10 gives sigma
        // 6.27 and extent 18.82; with no spread and an offset of (0, 4) the margins become 19 left
        // and right, 15 above and 23 below. A zero blur must skip the added 0.5, or a hard shadow
        // would gain a margin.
        const double sigma = shadow.blurRadius > 0 ? shadow.blurRadius * 0.57735 + 0.5 : 0;
        const double extent = shadow.spreadRadius + 3 * sigma;
        bounds = bounds.united(body.translated(shadow.offset).adjusted(-extent, -extent, extent, extent));
    }
    const auto side = [](double v) { return std::ceil(std::max(0.0, v)); };
    return QMarginsF(side(body.left() - bounds.left()), side(body.top() - bounds.top()),
                     side(bounds.right() - body.right()), side(bounds.bottom() - body.bottom()));
}

ResolvedMockupFoldable resolveMockupFoldable(const ThemeData& theme, bool reducedMotion, double width,
                                             const MockupFoldableOptions& options)
{
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const double s = theme.scaling();
    // The base style and the first layer are empty, so values can come only from the caller's
    // style, and foldDuration is the one field read from it here.
    const CoreMockupFoldableStyle style =
            resolveStyleChain(CoreMockupFoldableStyle{}, {std::nullopt, options.mockupFoldableStyle});
    const std::optional<CoreFoldDisplayCamera> camera =
            options.profile ? options.profile->profile.foldCamera : std::nullopt;

    ResolvedMockupFoldable r;
    // The style's duration comes first, then the profile camera's time for this fold's travel,
    // then 500 ms. The motion rules are applied last so that reduced motion governs all three
    // cases.
    std::chrono::milliseconds duration{500};
    if (style.foldDuration)
        duration = std::chrono::duration_cast<std::chrono::milliseconds>(*style.foldDuration);
    else if (camera)
        duration = std::chrono::milliseconds(camera->durationFor(options.angleTravel));
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, duration);
    // The curve follows the camera alone: a duration set by the style does not change it.
    r.curve = camera ? foldableCurve(0.32, 0, 0.28, 1) : foldableCurve(0.42, 0, 0.58, 1);

    const CoreMockupFoldableLayout layout = CoreMockupFoldableLayout::compute(width);
    r.innerFrameWidth = layout.width;
    r.innerFrameStyle = layout.innerStyle;
    r.coverFrameWidth = layout.coverWidth;
    r.coverFrameStyle = layout.coverStyle;
    const ResolvedMockupDevice open = resolveMockupDevice(theme, CoreMockupDevice::tablet,
                                                          CoreMockupOrientation::landscape, layout.width,
                                                          {.mockupDeviceStyle = layout.innerStyle});
    const ResolvedOutlinedContainer openSurface = resolveOutlinedContainer(theme, 0, reducedMotion, open.bodyStyle);
    const ResolvedMockupDevice cover = resolveMockupDevice(theme, CoreMockupDevice::phone,
                                                           CoreMockupOrientation::portrait, layout.coverWidth,
                                                           {.mockupDeviceStyle = layout.coverStyle});
    const ResolvedOutlinedContainer coverSurface = resolveOutlinedContainer(theme, 0, reducedMotion, cover.bodyStyle);

    // All face geometry below uses the resolved tablet width, not the width argument.
    const double w = open.width;
    std::optional<MockupViewport> open180;
    std::optional<MockupViewport> shut0;
    if (options.profile) {
        open180 = options.profile->resolve(180.0);
        shut0 = options.profile->resolve(0.0);
    }
    // A measured body keeps its proportions at the resolved width: a body of 400 × 500 drawn 200
    // wide becomes 250 high.
    const double h = open180 ? open180->bodyHeight() * w / open180->bodyWidth() : open.height;
    const bool horizontalHinge = open180 && open180->foldPoseQuarterTurns() % 2 == 1;
    const double k = open180 ? width / open180->bodyWidth() : 1;
    // With a horizontal hinge the device folds top to bottom, so the closed cover keeps the full
    // width and has half the height, matching coverHeight().
    const double wc = horizontalHinge ? w : cover.width;

    r.width = w;
    r.height = h;
    r.quarterTurns = open180 ? open180->foldPoseQuarterTurns() : 0;
    // In the turned pose frame the body's height runs across, so a height of 480 puts the hinge at
    // 240.
    r.hingeX = horizontalHinge ? h / 2 : layout.width / 2 * s;
    // The slab is 12 units thick in the measured body's own units: a width of 200 for a body 400
    // wide halves it to 6 before the theme's scaling.
    r.depth = k * 12 * s;
    r.coverWidth = wc;
    if (open180) {
        const FoldableProfileGeometry inner = foldableProfileGeometry(*open180, w, h);
        // shut0 is filled in the same branch as open180, so testing open180 covers both.
        const FoldableProfileGeometry shut = foldableProfileGeometry(*shut0, wc, horizontalHinge ? h / 2 : h);
        r.innerBodyRadius = inner.bodyRadius;
        r.innerScreenRect = inner.screen;
        r.innerScreenRadius = inner.screenRadius;
        r.coverBodyRadius = shut.bodyRadius;
        r.coverBody = shut.body;
        r.coverScreenRect = shut.screen;
        r.coverScreenRadius = shut.screenRadius;
    } else {
        r.innerBodyRadius = openSurface.borderRadius;
        // The screen is placed relative to the bezel, so the bezel's corner is added to reach body
        // coordinates.
        r.innerScreenRect = open.screenRect.translated(open.bezelRect.topLeft());
        r.innerScreenRadius = foldableRadiusOf(open.screenRadius);
        r.coverBodyRadius = coverSurface.borderRadius;
        r.coverScreenRect = cover.screenRect.translated(cover.bezelRect.topLeft());
        r.coverScreenRadius = foldableRadiusOf(cover.screenRadius);
        QList<QRectF> buttons;
        for (const auto& button : {open.sideButton, open.upperVolumeButton, open.lowerVolumeButton})
            if (button)
                buttons.append(button->rect);
        QList<ToolkitBoxShadow> cast;
        // Inset shadows fall inside the body and need no room around it.
        for (const ToolkitBoxShadow& shadow : openSurface.shadows)
            if (!shadow.inset)
                cast.append(shadow);
        // Set only on this route; a measured body has zero overflow.
        r.overflow = mockupOverflowOf(QRectF(0, 0, open.width, open.height), buttons, cast);
    }

    r.shellColor = CoreColorToToolkit::toValue(scheme.resolve(CoreColor(0xFF575757)));
    r.dimColor = QColor::fromRgba(0xFF000000);
    r.shadeColor = QColor::fromRgba(0xFF000000);
    r.shadeStrength = 0.4;
    return r;
}

QPainterPath mockupIndicatorRingGlyph()
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const QPointF c(21, 21);
    const double outer = 20.7;
    const double inner = 17.4;
    const double mid = (outer + inner) / 2;
    const double cap = (outer - inner) / 2;
    // The ring runs counter-clockwise from 29° below the horizontal on the right round the top to
    // 29° below it on the left, leaving 122° open at the bottom; both ends are half discs.
    const double start = -29;
    const double sweep = 238;
    // Angles run counter-clockwise from the right as in QPainterPath, hence the minus on the sine
    // while y grows downwards.
    const auto around = [](const QPointF& centre, double radius, double degrees) {
        const double a = qDegreesToRadians(degrees);
        return QPointF(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    };
    const auto at = [&](double radius, double degrees) { return around(c, radius, degrees); };
    const auto box = [](const QPointF& centre, double radius) {
        return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    };
    path.moveTo(at(outer, start));
    path.arcTo(box(c, outer), start, sweep);
    // The outline is one closed loop: outer arc to 209°, a half disc of radius 1.65 round to the
    // inner edge, the inner arc back to -29°, and a second half disc to the start. Each arc must
    // begin where the last one ended, or arcTo joins them with a visible line.
    path.arcTo(box(at(mid, start + sweep), cap), start + sweep, 180);
    path.arcTo(box(c, inner), start + sweep, -sweep);
    path.arcTo(box(at(mid, start), cap), start + 180, 180);
    path.closeSubpath();

    // The wireless symbol: two arc bands opening upwards over a downward wedge.
    const QPointF w(21, 26.9);
    // Each band goes from 45° to 135° on its outer radius and back on its inner one; arcTo
    // supplies the straight edge between them.
    for (const auto& [r1, r0] : {std::pair{12.8, 10.3}, std::pair{7.8, 5.3}}) {
        path.moveTo(around(w, r1, 45));
        path.arcTo(box(w, r1), 45, 90);
        path.arcTo(box(w, r0), 135, -90);
        path.closeSubpath();
    }
    // The wedge's upper corners lie about 5.19 from the arcs' centre, just inside the smaller
    // band's inner radius of 5.3. Under the even-odd rule an overlap would be cut out as a hole.
    path.moveTo(18.6, 22.3);
    path.lineTo(23.4, 22.3);
    path.lineTo(21, 27.1);
    path.closeSubpath();
    return path;
}

QPainterPath mockupIndicatorDotsGlyph()
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The centres lie 19.05 from (21, 21), the middle radius of the ring's stroke, so a change to
    // the ring's radii has to move them too.
    for (const QPointF& centre : {QPointF(10.905, 37.1553), QPointF(17.4957, 39.7249), QPointF(24.5043, 39.7249),
                                  QPointF(31.095, 37.1553)})
        path.addEllipse(centre, 2, 2);
    return path;
}

std::optional<ResolvedMockupFoldableIsland>
resolveMockupFoldableIsland(const ThemeData& theme, const std::optional<CoreMockupFoldableStyle>& style,
                            CoreMockupFoldScreen screen, double width)
{
    // The mockup's own style does not reach the island's layout; it is taken for the chain alone.
    Q_UNUSED(style);
    const double s = theme.scaling();
    const CoreMockupFoldableLayout layout = CoreMockupFoldableLayout::compute(width);
    const MockupIsland island = layout.islandOf(screen);
    const QColor onSurface =
            CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(CoreColorTokens::onSurface)));

    ResolvedMockupFoldableIsland r;
    // Space is reserved only on the right, where the strip's column takes its width from the
    // content.
    r.insets = QMarginsF(0, 0, island.column.width * s, 0);
    if (island.camera)
        r.camera = foldableScaledRect(*island.camera, s);
    r.cameraColor = QColor::fromRgba(0xFF000000);
    r.clock = foldableScaledRect(island.clock, s);
    r.clockText = QStringLiteral("9:41");
    r.clockStyle = CoreTextStyleToToolkit::toValue(theme.typography().styleOf(CoreTextStyleToken::titleSmall), theme);
    r.clockStyle.color = onSurface;
    // Text takes the island's own scale, while the rectangles take the theme's; unset sizes stay
    // unset.
    if (r.clockStyle.fontSize)
        *r.clockStyle.fontSize *= island.scale;
    if (r.clockStyle.letterSpacing)
        *r.clockStyle.letterSpacing *= island.scale;
    r.indicator = foldableScaledRect(island.glyph, s);
    // The paths start at the indicator box's own corner, not the screen's: a box 21 wide scales
    // the 42-unit design by 0.5. The width and height scale separately, so a box that is not
    // square stretches the glyph.
    const QTransform toBox = QTransform::fromScale(r.indicator->width() / 42, r.indicator->height() / 42);
    r.indicatorPath = toBox.map(mockupIndicatorRingGlyph());
    r.indicatorColor = onSurface;
    r.indicatorDotsPath = toBox.map(mockupIndicatorDotsGlyph());
    r.indicatorDotsColor = onSurface;
    // Multiplies the existing alpha, so a translucent text colour keeps its proportion.
    r.indicatorDotsColor.setAlphaF(float(onSurface.alphaF() * 0.3));
    return r;
}

} // namespace varnel::vexa_kit
