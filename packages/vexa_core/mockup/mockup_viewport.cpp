/*
 * Derives screen, body and camera geometry from a profile, a condition, a display spec and an
 * optional capture, all fixed at construction. Values measured in the capture win and are used as
 * stored; otherwise the portrait spec is turned to the condition's rotation. Body size and frame
 * fitting build on the rotated size plus the bezel, while the fold pose methods turn rects and
 * corners by a number of quarter turns taken from the cover display.
 */
#include "vexa_core/mockup/mockup_viewport.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace varnel::vexa_core {

QString MockupFrameFit::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupFrameFit",
                                     {{"body", valueText(body)}, {"scale", valueText(scale)}, {"screen", valueText(screen)}});
}

size_t qHash(const MockupFrameFit& fit, size_t seed) { return qHashMulti(seed, fit.body, fit.scale, fit.screen); }
void PrintTo(const MockupFrameFit& fit, std::ostream* out) { *out << fit.toString().toStdString(); }

namespace {

// Radii of a display drawn in portrait, as seen once the display is held in `rotation`.
MockupCorners cornersTurnedTo(const MockupCorners& c, MockupRotation rotation)
{
    switch (rotation) {
    case MockupRotation::portrait:
        return c;
    case MockupRotation::landscapeLeft:
        // The display turns clockwise, so the old bottom left corner arrives at the top left:
        // radii 1, 2, 3, 4 become 4, 1, 2, 3.
        return {c.bottomLeft, c.topLeft, c.topRight, c.bottomRight};
    case MockupRotation::landscapeRight:
        // The opposite turn: radii 1, 2, 3, 4 become 2, 3, 4, 1.
        return {c.topRight, c.bottomRight, c.bottomLeft, c.topLeft};
    case MockupRotation::portraitUpsideDown:
        return {c.bottomRight, c.bottomLeft, c.topLeft, c.topRight};
    }
    // Reached only by a value outside the four enumerators; the radii then stay as in portrait.
    return c;
}

} // namespace

MockupViewport::MockupViewport(MockupProfile profile, MockupCondition condition, MockupDisplaySpec spec,
                               std::optional<MockupCapture> capture, std::shared_ptr<const MockupViewport> measuredNeighbour)
    : profile_(std::move(profile)), condition_(std::move(condition)), spec_(std::move(spec)), capture_(std::move(capture)),
      measuredNeighbour_(std::move(measuredNeighbour))
{
}

bool MockupViewport::landscape() const
{
    return condition_.rotation == MockupRotation::landscapeLeft || condition_.rotation == MockupRotation::landscapeRight;
}

// The spec stays in portrait, so a 400 × 800 display reports a width of 800 in either landscape
// rotation.
double MockupViewport::width() const { return landscape() ? spec_.height : spec_.width; }
double MockupViewport::height() const { return landscape() ? spec_.width : spec_.height; }

MockupUnit MockupViewport::unit() const { return profile_.platform == MockupPlatform::ios ? MockupUnit::pt : MockupUnit::dp; }

MockupRect MockupViewport::window() const { return capture_ ? capture_->window : MockupRect{0, 0, width(), height()}; }

MockupCorners MockupViewport::corners() const
{
    // Captured corners are not turned, since they belong to the capture's own rotation; turning
    // them would rotate them twice.
    if (capture_ && capture_->corners)
        return *capture_->corners;
    // Separate radii come first, then the single radius for all corners, then square corners.
    const MockupCorners portrait = spec_.corners ? *spec_.corners : MockupCorners::all(spec_.cornerRadius.value_or(0));
    return cornersTurnedTo(portrait, condition_.rotation);
}

std::optional<MockupInsets> MockupViewport::safeInsets() const
{
    if (!capture_)
        return std::nullopt;
    if (capture_->safeInsets)
        return capture_->safeInsets;
    // Both parts must be present. With only one of them the result is absent rather than an inset
    // that is too small.
    if (profile_.platform == MockupPlatform::android && capture_->systemBarInsets && capture_->cutoutInsets)
        return capture_->systemBarInsets->unionWith(*capture_->cutoutInsets);
    return std::nullopt;
}

std::optional<MockupRect> MockupViewport::safeRect() const
{
    const std::optional<MockupInsets> insets = safeInsets();
    if (!insets)
        return std::nullopt;
    const MockupRect w = window();
    // Insets larger than the window give an empty rect, not a negative size: a width of 100 with
    // insets of 60 and 60 yields 0.
    return MockupRect{w.left + insets->left, w.top + insets->top, std::max(0.0, w.width - insets->left - insets->right),
                      std::max(0.0, w.height - insets->top - insets->bottom)};
}

double MockupViewport::bezel() const
{
    // In unscaled logical pixels: 4 for a device that does not fold, 8 for a clamshell, 12 for
    // other foldables.
    if (profile_.kind != MockupDeviceKind::foldable)
        return 4;
    return profile_.clamshell ? 8 : 12;
}

double MockupViewport::bodyWidth() const { return width() + 2 * bezel(); }
double MockupViewport::bodyHeight() const { return height() + 2 * bezel(); }
double MockupViewport::scaleForWidth(double width) const { return width / bodyWidth(); }

MockupFrameFit MockupViewport::fitFrame(double width, double height) const
{
    // The tighter side decides. A 400 × 800 screen with bezel 4 has a 408 × 808 body; in an 816 ×
    // 808 box the ratios are 2 and 1, so the scale is 1, the body starts at (204, 0) and the
    // screen at (208, 4).
    const double scale = std::min(width / bodyWidth(), height / bodyHeight());
    const MockupRect body{(width - bodyWidth() * scale) / 2, (height - bodyHeight() * scale) / 2, bodyWidth() * scale,
                          bodyHeight() * scale};
    // The parameters hide the methods of the same name, so this-> is needed to reach the screen
    // size instead of the box size.
    const MockupRect screen{body.left + bezel() * scale, body.top + bezel() * scale, this->width() * scale,
                            this->height() * scale};
    return {body, scale, screen};
}

int MockupViewport::foldPoseQuarterTurns() const
{
    // Asks for the cover display's rotation even when this viewport shows another display. Three
    // turns plus one for a clamshell wrap to 0.
    const int cover = mockupQuarterTurns(profile_.rotationFor(condition_, MockupDisplay::cover));
    return (cover + (profile_.clamshell ? 1 : 0)) % 4;
}

MockupRect MockupViewport::rectInFoldPose(const MockupRect& rect, double width, double height) const
{
    MockupRect turned = rect;
    for (int turn = 0; turn < foldPoseQuarterTurns(); ++turn) {
        // The distance to the right edge becomes the new top. In a 100 × 200 frame, the rect (10,
        // 20, 30, 40) becomes (20, 60, 40, 30).
        turned = {turned.top, width - turned.left - turned.width, turned.height, turned.width};
        // The frame turns along with the rect; without the swap a second turn would measure from
        // the wrong edge.
        std::swap(width, height);
    }
    return turned;
}

MockupCorners MockupViewport::cornersInFoldPose() const
{
    // Starts from corners already in the current rotation, so these turns come on top of it.
    MockupCorners c = corners();
    for (int turn = 0; turn < foldPoseQuarterTurns(); ++turn)
        c = {c.topRight, c.bottomRight, c.bottomLeft, c.topLeft};
    return c;
}

// This makes 4 for a clamshell and 6 for other foldables.
double MockupViewport::glassSeal() const { return profile_.kind == MockupDeviceKind::foldable ? bezel() / 2 : 0; }

QString MockupViewport::toString() const
{
    using mockup_detail::valueText;
    // Prints only the capture's id. The neighbour is shown the same way, which keeps the text
    // short and does not follow neighbours further.
    const auto captureId = [](const std::optional<MockupCapture>& capture) {
        return capture ? valueText(capture->id) : QStringLiteral("null");
    };
    return mockup_detail::recordText(
        "MockupViewport",
        {{"profile", valueText(profile_.id)},
         {"condition", valueText(condition_)},
         {"spec", valueText(spec_)},
         {"capture", captureId(capture_)},
         {"measuredNeighbour", measuredNeighbour_ ? captureId(measuredNeighbour_->capture()) : QStringLiteral("null")}});
}

void PrintTo(const MockupViewport& viewport, std::ostream* out) { *out << viewport.toString().toStdString(); }

QList<MockupRect> MockupViewport::cameraBounds() const
{
    QList<MockupRect> bounds;
    if (capture_ && capture_->regions) {
        for (const MockupRegion& region : *capture_->regions)
            if (region.kind == MockupRegionKind::camera)
                bounds.append(region.rect);
        // A capture whose regions include no camera falls through to the spec's cameras.
        if (!bounds.isEmpty())
            return bounds;
    }
    // Portrait sizes on purpose: the formulas below start from portrait coordinates, and width()
    // and height() may already be swapped.
    const double ws = spec_.width, hs = spec_.height;
    for (const MockupRect& c : spec_.cameras) {
        switch (condition_.rotation) {
        case MockupRotation::portrait:
            bounds.append(c);
            break;
        case MockupRotation::landscapeLeft:
            // The top edge moves to the right. On a 400 × 800 display a camera at (190, 10, 20,
            // 20) lands at (770, 190, 20, 20).
            bounds.append({hs - c.top - c.height, c.left, c.height, c.width});
            break;
        case MockupRotation::landscapeRight:
            // The top edge moves to the left, so the same camera lands at (10, 190, 20, 20).
            bounds.append({c.top, ws - c.left - c.width, c.height, c.width});
            break;
        case MockupRotation::portraitUpsideDown:
            bounds.append({ws - c.left - c.width, hs - c.top - c.height, c.width, c.height});
            break;
        }
    }
    return bounds;
}

} // namespace varnel::vexa_core
