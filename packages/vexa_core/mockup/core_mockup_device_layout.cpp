/*
 * Works out the geometry of a device frame from one flat set of metrics and then answers questions
 * about the result. compute goes from the outside in: body and screen sizes come first, because
 * the camera, status bar, buttons and antenna bands are all placed from them. Orientation is used
 * up there, so the result holds only edges and rects, and safeAreaInsets works from those stored
 * values alone. The gradient and radius helpers are static and depend on nothing but their
 * arguments. Text, hash and print functions close the file and list the fields by hand.
 */
#include "vexa_core/mockup/core_mockup_device_layout.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <algorithm>
#include <ostream>

namespace varnel::vexa_core {

namespace {

using FrameEdge = CoreMockupDeviceEdge;

// Turning the device a quarter clockwise to landscape carries each portrait edge to the next one.
FrameEdge deviceEdgeInLandscape(FrameEdge edge)
{
    switch (edge) {
    case FrameEdge::left:
        return FrameEdge::top;
    case FrameEdge::right:
        return FrameEdge::bottom;
    case FrameEdge::top:
        return FrameEdge::right;
    case FrameEdge::bottom:
        return FrameEdge::left;
    }
    // Reached only by a value outside the four enumerators, which passes through unchanged.
    return edge;
}

double frameFloorZero(double value)
{
    return std::max(0.0, value);
}

// `value` held to 0..`high` (`high` is never below 0 here).
double frameClamp(double value, double high)
{
    return std::min(std::max(value, 0.0), high);
}

double frameRightOf(const MockupRect& rect)
{
    return rect.left + rect.width;
}

double frameBottomOf(const MockupRect& rect)
{
    return rect.top + rect.height;
}

// A `size` square centred in `box`.
MockupRect frameCentredSquare(const MockupRect& box, double size)
{
    // A 3.9 lens in a 6.5 ring is inset by 1.3 on each side. A size larger than the box gives a
    // negative inset, so the square overhangs equally all round.
    return MockupRect{box.left + (box.width - size) / 2, box.top + (box.height - size) / 2, size, size};
}

// A side button 2 thick standing 1.5 outside the body and 0.5 inside it; `along` is its start on the
// edge.
MockupRect deviceButtonRect(FrameEdge edge, double along, double length, double bodyWidth, double height)
{
    // With a body 154 wide, a right-hand button spans x 153.5 to 155.5. A length of 0 still gives
    // a rect, one with no extent along the edge, so a hidden button is an empty rect and not a
    // missing one.
    switch (edge) {
    case FrameEdge::left:
        return MockupRect{-1.5, along, 2, length};
    case FrameEdge::right:
        return MockupRect{bodyWidth - 0.5, along, 2, length};
    case FrameEdge::top:
        return MockupRect{along, -1.5, length, 2};
    case FrameEdge::bottom:
        return MockupRect{along, height - 0.5, length, 2};
    }
    return {};
}

bool frameEdgeRunsVertically(FrameEdge edge)
{
    return edge == FrameEdge::left || edge == FrameEdge::right;
}

// One gap in the rim. The distance runs from the top or left end of the edge, or from the bottom
// or right end when fromFarEnd is set.
struct AntennaBandPlace {
    FrameEdge edge;
    bool fromFarEnd;
    double distance;
};

// Measured on the real phone's rim, in portrait edges.
constexpr AntennaBandPlace kAntennaBandPlaces[] = {
        {FrameEdge::top, true, 35.659},   {FrameEdge::left, false, 35.782}, {FrameEdge::right, false, 35.782},
        {FrameEdge::left, true, 35.745},  {FrameEdge::right, true, 35.745}, {FrameEdge::bottom, false, 31.549},
};

} // namespace

// Values given in pixels are used as they are, while values in device points are multiplied by the
// point scale s. Fields guarded by a test for zero, such as the ring, status bar, second volume
// button and bands, stay empty when their metric is 0.
CoreMockupDeviceLayout CoreMockupDeviceLayout::compute(const CoreMockupDeviceLayoutInput& in)
{
    const bool landscape = in.orientation == CoreMockupOrientation::landscape;
    CoreMockupDeviceLayout out;

    // Sorting the two sides makes their order irrelevant. With 9 and 19.5, a screen 144 wide is
    // 144 * 19.5 / 9 = 312 high in portrait, and one 312 wide is 144 high in landscape.
    const double longSide = std::max(in.aspectA, in.aspectB);
    const double shortSide = std::min(in.aspectA, in.aspectB);
    const double numerator = landscape ? shortSide : longSide;
    const double divisor = landscape ? longSide : shortSide;
    const double border = in.bezelWidth + in.frameWidth;
    out.width = in.bodyWidth;
    // The body width is given and the height follows from it: a body 154 wide with a border of 5
    // leaves a screen of 144, and a screen height of 312 then makes the body 322 high. Borders
    // wider than the body give a screen of width 0, not a negative one.
    out.screenWidth = frameFloorZero(in.bodyWidth - 2 * border);
    // A zero aspect side would divide by zero; the screen then gets no height and the body is just
    // its two borders high.
    out.screenHeight = divisor == 0 ? 0 : out.screenWidth * numerator / divisor;
    out.height = 2 * border + out.screenHeight;
    out.bezelRect = MockupRect{in.frameWidth, in.frameWidth, frameFloorZero(in.bodyWidth - 2 * in.frameWidth),
                               frameFloorZero(out.height - 2 * in.frameWidth)};
    out.screenRect = MockupRect{border, border, out.screenWidth, out.screenHeight};
    // Both strokes end 0.4 above the bottom of the body, but the sheen starts at 0.8 and the rim
    // at 0.4, so the sheen shows 0.4 lower along the top.
    out.rimStrokeRect = MockupRect{0, 0.4, in.bodyWidth, frameFloorZero(out.height - 0.8)};
    out.sheenStrokeRect = MockupRect{0, 0.8, in.bodyWidth, frameFloorZero(out.height - 1.2)};

    // The reference width only says whether the device has a point scale at all.
    const double referenceWidth = landscape ? in.landscapeReferenceWidth : in.referenceWidth;
    // Without a positive reference width s is 0, which collapses the home indicator and gesture
    // area to nothing at the screen's bottom instead of drawing them at a made-up scale.
    const double s = referenceWidth > 0 ? frameFloorZero(landscape ? in.landscapePointScale : in.pointScale) : 0;

    out.cameraPlacement = in.cameraPlacement;
    const bool onScreen = in.cameraPlacement == CoreMockupCameraPlacement::screen;
    // Only a housing on the screen moves to the left edge in landscape; one in the bezel stays on
    // the top edge in both orientations.
    out.cameraEdge = onScreen && landscape ? FrameEdge::left : FrameEdge::top;
    if (out.cameraEdge == FrameEdge::left) {
        // Width and height swap because the housing now stands upright, and the offset counts from
        // the left. A 45 by 13 housing with offset 4 on a screen 144 high becomes 13 wide and 45
        // high at left 4, top 49.5.
        out.cameraRect = MockupRect{in.cameraOffset, (out.screenHeight - in.cameraWidth) / 2, in.cameraHeight, in.cameraWidth};
    } else {
        // The span has to match the coordinates the housing is given in. Centring a bezel housing
        // on the screen width would put it too far left by the bezel's width.
        const double span = onScreen ? out.screenWidth : out.bezelRect.width;
        out.cameraRect = MockupRect{(span - in.cameraWidth) / 2, in.cameraOffset, in.cameraWidth, in.cameraHeight};
    }
    const MockupRect& housing = out.cameraRect;
    const double ring = in.cameraRingSize;
    // For a lying housing 45 by 13 with a ring of 6.5 and an inset of 3.25, the ring starts 45 -
    // 3.25 - 6.5 = 35.25 from the housing's left and 3.25 from its top.
    if (ring > 0) {
        // The ring sits at the housing's far end: its top when upright, its right end when lying.
        out.cameraRingRect = out.cameraEdge == FrameEdge::left
                ? MockupRect{housing.left + (housing.width - ring) / 2, housing.top + in.cameraRingInset, ring, ring}
                : MockupRect{housing.left + housing.width - in.cameraRingInset - ring, housing.top + (housing.height - ring) / 2,
                             ring, ring};
    }
    // The lens follows the ring when there is one and otherwise sits in the middle of the housing,
    // so the ring has to be settled first.
    out.lensRect = frameCentredSquare(out.cameraRingRect.value_or(housing), in.lensSize);
    // The glint is 4/15 of the lens, set 2/15 in and 1/15 down, which puts it up and to the left
    // of the centre: a lens of 15 gets a glint of 4 at 2, 1.
    out.lensGlintRect = MockupRect{out.lensRect.left + in.lensSize * 2 / 15, out.lensRect.top + in.lensSize * 1 / 15,
                                   in.lensSize * 4 / 15, in.lensSize * 4 / 15};

    const double barHeight = landscape ? in.landscapeStatusBarHeight : in.statusBarHeight;
    // Only the height and the scale depend on orientation here; the other status bar metrics serve
    // both. When the bar is left unset, safeAreaInsets has nothing to reserve for it either.
    if (barHeight > 0) {
        out.statusBar = CoreMockupStatusBarLayout::compute(in.device, in.statusBarCenterY, barHeight, in.statusBarSideInset, s,
                                                           out.screenWidth, in.statusBarTrailingInset, in.statusBarItemGap,
                                                           in.statusBarEarWidth);
    }

    const double indicatorWidth = (landscape ? in.landscapeHomeIndicatorWidth : in.homeIndicatorWidth) * s;
    // The indicator is 5 points thick and 8 points above the screen's bottom. At a scale of 0.5
    // its top is therefore 6.5 pixels above the bottom, the distance safeAreaInsets reads back.
    out.homeIndicatorRect =
            MockupRect{(out.screenWidth - indicatorWidth) / 2, out.screenHeight - 8 * s - 5 * s, indicatorWidth, 5 * s};
    // Slightly less than half of the 5 point thickness, so the ends are not full half circles.
    out.homeIndicatorRadius = 2 * s;
    const double gestureHeight = (landscape ? in.landscapeGestureAreaHeight : in.gestureAreaHeight) * s;
    out.gestureAreaRect = MockupRect{0, out.screenHeight - gestureHeight, out.screenWidth, gestureHeight};

    // Edges are chosen for portrait and then turned together. A phone's side button goes from
    // right to bottom, a tablet's from top to right, and the volume buttons from left to top.
    const bool phone = in.device == CoreMockupDevice::phone;
    out.sideButtonEdge = phone ? FrameEdge::right : FrameEdge::top;
    out.volumeButtonEdge = FrameEdge::left;
    if (landscape) {
        out.sideButtonEdge = deviceEdgeInLandscape(out.sideButtonEdge);
        out.volumeButtonEdge = deviceEdgeInLandscape(out.volumeButtonEdge);
    }
    const double sideLength = landscape ? in.landscapeSideButtonLength : in.sideButtonLength;
    const double sidePosition = landscape ? in.landscapeSideButtonPosition : in.sideButtonPosition;
    // On the top and bottom edges the side button is placed from the right end, the volume buttons
    // from the left.
    const double sideAlong = frameEdgeRunsVertically(out.sideButtonEdge) ? sidePosition * out.height
                                                                 : in.bodyWidth - sidePosition * in.bodyWidth - sideLength;
    // On a landscape phone 322 wide, a button 40 long at position 0.3 starts at 322 - 96.6 - 40 =
    // 185.4. The length is subtracted so that the fraction measures to the button's right end.
    out.sideButtonRect = deviceButtonRect(out.sideButtonEdge, sideAlong, sideLength, in.bodyWidth, out.height);

    const double volumeLength = landscape ? in.landscapeVolumeButtonLength : in.volumeButtonLength;
    const double volumePosition = landscape ? in.landscapeVolumeButtonPosition : in.volumeButtonPosition;
    const bool volumeVertical = frameEdgeRunsVertically(out.volumeButtonEdge);
    const double volumeAlong = volumePosition * (volumeVertical ? out.height : in.bodyWidth);
    out.volumeButtonRect = deviceButtonRect(out.volumeButtonEdge, volumeAlong, volumeLength, in.bodyWidth, out.height);
    // Both tests are needed: a gap alone must not produce a second button when the first has no
    // length. On an edge 322 long, position 0.2, length 26 and gap 8 put the buttons at 64.4 and
    // 98.4.
    if (volumeLength > 0 && in.volumeButtonGap > 0) {
        out.secondVolumeButtonRect = deviceButtonRect(out.volumeButtonEdge, volumeAlong + volumeLength + in.volumeButtonGap,
                                                      volumeLength, in.bodyWidth, out.height);
    }

    const double band = in.antennaBandWidth;
    if (band > 0) {
        for (const AntennaBandPlace& place : kAntennaBandPlaces) {
            // The edge is turned before its length is taken, since the same band may lie along the
            // body's height in one orientation and along its width in the other.
            const FrameEdge edge = landscape ? deviceEdgeInLandscape(place.edge) : place.edge;
            const double edgeLength = frameEdgeRunsVertically(edge) ? out.height : in.bodyWidth;
            // The band's own width comes off as well, so the distance is the clear rim beyond it.
            // On a top edge of 154 with a band of 1.9, the far band starts at 154 - 35.659 - 1.9 =
            // 116.441.
            const double pos = place.fromFarEnd ? edgeLength - place.distance - band : place.distance;
            MockupRect rect;
            switch (edge) {
            case FrameEdge::top:
                rect = MockupRect{pos, 0, band, in.frameWidth};
                break;
            case FrameEdge::bottom:
                rect = MockupRect{pos, out.height - in.frameWidth, band, in.frameWidth};
                break;
            case FrameEdge::left:
                rect = MockupRect{0, pos, in.frameWidth, band};
                break;
            case FrameEdge::right:
                rect = MockupRect{in.bodyWidth - in.frameWidth, pos, in.frameWidth, band};
                break;
            }
            // Bands keep the table's order, and both equality and hash depend on it.
            out.antennaBands.append(CoreMockupAntennaBand{edge, rect});
        }
    }

    // Each inner corner loses the thickness outside it, which keeps the curves parallel: an outer
    // radius of 24 behind a border of 5 gives a screen radius of 19.
    out.bezelRadius = deflateBorderRadius(in.borderRadius, in.frameWidth);
    out.screenRadius = deflateBorderRadius(in.borderRadius, border);
    return out;
}

// The camera can claim the top or the left and the status bar only the top, while the gesture bar
// claims the bottom. The right inset is 0 in either orientation.
MockupSafeInsets CoreMockupDeviceLayout::safeAreaInsets(bool showCamera, bool showGestureBar, bool showStatusBar) const
{
    const double ringBottom = cameraRingRect ? frameBottomOf(*cameraRingRect) : 0;
    const double ringRight = cameraRingRect ? frameRightOf(*cameraRingRect) : 0;
    // The lens and ring are measured along with the housing because either may reach beyond it.
    const double cameraBottom = std::max({frameBottomOf(cameraRect), frameBottomOf(lensRect), ringBottom});
    const double cameraRight = std::max({frameRightOf(cameraRect), frameRightOf(lensRect), ringRight});

    // The gap before the housing is kept after it too.
    const bool onScreen = showCamera && cameraPlacement == CoreMockupCameraPlacement::screen;
    // A housing at top 4 and 13 high ends at 17, and the same 4 below it makes the inset 21. A
    // bezel housing adds nothing, as its rect is not in screen coordinates.
    double top = onScreen && cameraEdge == FrameEdge::top ? cameraBottom + cameraRect.top : 0;
    double left = onScreen && cameraEdge == FrameEdge::left ? cameraRight + cameraRect.left : 0;
    // The larger value wins and the two are not added, since the bar and the housing share the
    // same strip of screen.
    if (showStatusBar && statusBar)
        top = std::max(top, statusBar->frame.height);

    MockupSafeInsets insets;
    insets.top = frameClamp(top, screenHeight);
    insets.left = frameClamp(left, screenWidth);
    insets.right = 0;
    if (showGestureBar) {
        // Takes whichever reaches higher, the gesture area or the home indicator. Top has to be
        // set before this, because its clamp leaves bottom only the height that remains, so the
        // two together cannot exceed the screen.
        insets.bottom = frameClamp(std::max(gestureAreaRect.height, screenHeight - homeIndicatorRect.top),
                                      screenHeight - insets.top);
    }
    return insets;
}

CoreBorderRadius CoreMockupDeviceLayout::deflateBorderRadius(const CoreBorderRadius& radius, double amount)
{
    return CoreBorderRadius{frameFloorZero(radius.topLeft - amount), frameFloorZero(radius.topRight - amount),
                            frameFloorZero(radius.bottomLeft - amount), frameFloorZero(radius.bottomRight - amount)};
}

CoreGradient CoreMockupDeviceLayout::buttonDepthGradient(CoreMockupDeviceEdge edge)
{
    // Alignments run from -1 to 1 with 0 in the middle. The gradient begins on the side of the
    // button that faces the body, which for a left-hand button is its right side, {1, 0}.
    CoreAlignment begin;
    CoreAlignment end;
    switch (edge) {
    case FrameEdge::left:
        begin = {1, 0}, end = {-1, 0};
        break;
    case FrameEdge::right:
        begin = {-1, 0}, end = {1, 0};
        break;
    case FrameEdge::top:
        begin = {0, 1}, end = {0, -1};
        break;
    case FrameEdge::bottom:
        begin = {0, -1}, end = {0, 1};
        break;
    }
    return CoreGradient{.type = CoreGradientType::linear,
                        .colors = {CoreColor(0x59000000), CoreColor(0x00000000)},
                        .stops = {0, 1},
                        .begin = begin,
                        .end = end};
}

CoreGradient CoreMockupDeviceLayout::buttonLengthGradient(CoreMockupDeviceEdge edge)
{
    const bool vertical = frameEdgeRunsVertically(edge);
    // Colours and stops pair up by index, so both lists need the same length. The stops mirror
    // each other around the middle: on a button 40 long the highlight peaks at 2 and 38, the
    // shadow at 3.6 and 36.4, and everything from 6 to 34 is clear.
    return CoreGradient{.type = CoreGradientType::linear,
                        .colors = {CoreColor(0x00FFFFFF), CoreColor(0xADFFFFFF), CoreColor(0x80000000), CoreColor(0x00FFFFFF),
                                   CoreColor(0x00FFFFFF), CoreColor(0x80000000), CoreColor(0x7AFFFFFF), CoreColor(0x00FFFFFF)},
                        .stops = {0, 0.05, 0.09, 0.15, 0.85, 0.91, 0.95, 1},
                        .begin = vertical ? CoreAlignment{0, -1} : CoreAlignment{-1, 0},
                        .end = vertical ? CoreAlignment{0, 1} : CoreAlignment{1, 0}};
}

QString CoreMockupAntennaBand::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("CoreMockupAntennaBand", {{"edge", valueText(edge)}, {"rect", valueText(rect)}});
}

QString MockupSafeInsets::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupSafeInsets", {{"bottom", valueText(bottom)},
                                                          {"left", valueText(left)},
                                                          {"right", valueText(right)},
                                                          {"top", valueText(top)}});
}

QString CoreMockupDeviceLayout::toString() const
{
    using mockup_detail::valueText;
    // A new field has to be added here and in qHash by hand, while the defaulted operator== picks
    // it up by itself. Left out here, two unequal layouts could print the same text.
    return mockup_detail::recordText("CoreMockupDeviceLayout",
                                     {{"width", valueText(width)},
                                      {"height", valueText(height)},
                                      {"bezelRect", valueText(bezelRect)},
                                      {"screenRect", valueText(screenRect)},
                                      {"screenWidth", valueText(screenWidth)},
                                      {"screenHeight", valueText(screenHeight)},
                                      {"bezelRadius", valueText(bezelRadius)},
                                      {"screenRadius", valueText(screenRadius)},
                                      {"rimStrokeRect", valueText(rimStrokeRect)},
                                      {"sheenStrokeRect", valueText(sheenStrokeRect)},
                                      {"cameraPlacement", valueText(cameraPlacement)},
                                      {"cameraEdge", valueText(cameraEdge)},
                                      {"cameraRect", valueText(cameraRect)},
                                      {"cameraRingRect", valueText(cameraRingRect)},
                                      {"lensRect", valueText(lensRect)},
                                      {"lensGlintRect", valueText(lensGlintRect)},
                                      {"statusBar", valueText(statusBar)},
                                      {"gestureAreaRect", valueText(gestureAreaRect)},
                                      {"homeIndicatorRect", valueText(homeIndicatorRect)},
                                      {"homeIndicatorRadius", valueText(homeIndicatorRadius)},
                                      {"sideButtonRect", valueText(sideButtonRect)},
                                      {"sideButtonEdge", valueText(sideButtonEdge)},
                                      {"volumeButtonRect", valueText(volumeButtonRect)},
                                      {"secondVolumeButtonRect", valueText(secondVolumeButtonRect)},
                                      {"volumeButtonEdge", valueText(volumeButtonEdge)},
                                      {"antennaBands", valueText(antennaBands)}});
}

size_t qHash(const CoreMockupAntennaBand& band, size_t seed) { return qHashMulti(seed, int(band.edge), band.rect); }

size_t qHash(const MockupSafeInsets& insets, size_t seed)
{
    return qHashMulti(seed, insets.bottom, insets.left, insets.right, insets.top);
}

size_t qHash(const CoreMockupDeviceLayout& layout, size_t seed)
{
    using mockup_detail::hashOptional;
    // The seed is threaded through every step, so the optionals and the list can be mixed in
    // between the plain fields. Equal layouts must hash equally, hence only fields that operator==
    // compares belong here.
    seed = qHashMulti(seed, layout.width, layout.height, layout.bezelRect, layout.screenRect, layout.screenWidth,
                      layout.screenHeight, layout.bezelRadius, layout.screenRadius, layout.rimStrokeRect,
                      layout.sheenStrokeRect, int(layout.cameraPlacement), int(layout.cameraEdge), layout.cameraRect);
    seed = hashOptional(layout.cameraRingRect, seed);
    seed = qHashMulti(seed, layout.lensRect, layout.lensGlintRect);
    seed = hashOptional(layout.statusBar, seed);
    seed = qHashMulti(seed, layout.gestureAreaRect, layout.homeIndicatorRect, layout.homeIndicatorRadius,
                      layout.sideButtonRect, int(layout.sideButtonEdge), layout.volumeButtonRect);
    seed = hashOptional(layout.secondVolumeButtonRect, seed);
    // The band count goes in ahead of the bands themselves, so an empty list still contributes to
    // the hash.
    seed = qHashMulti(seed, int(layout.volumeButtonEdge), layout.antennaBands.size());
    for (const CoreMockupAntennaBand& band : layout.antennaBands)
        seed = qHash(band, seed);
    return seed;
}

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show values in failed
// assertions, so these stay in the namespace of their types.
void PrintTo(const CoreMockupAntennaBand& band, std::ostream* out) { *out << band.toString().toStdString(); }
void PrintTo(const MockupSafeInsets& insets, std::ostream* out) { *out << insets.toString().toStdString(); }
void PrintTo(const CoreMockupDeviceLayout& layout, std::ostream* out) { *out << layout.toString().toStdString(); }

} // namespace varnel::vexa_core
