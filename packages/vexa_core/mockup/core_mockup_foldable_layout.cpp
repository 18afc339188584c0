/*
 * Works out a foldable device from its open width: the two device styles, the screen rectangles
 * and, through islandOf, the strip of items along a screen's right edge. compute reads the tablet
 * and phone default rows, derives borders and screen sizes from their bezels and the tablet's
 * aspect, and lays the results over the foldable's own defaults. The cover takes half the width
 * and the inner body's full height. islandOf reads the rectangles that compute fills in, so
 * compute comes first.
 */
#include "vexa_core/mockup/core_mockup_foldable_layout.h"

#include "vexa_core/mockup/mockup_value_text.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace varnel::vexa_core {

namespace {

// Rim thickness of both foldable devices.
constexpr double kFoldableFrame = 3;
constexpr double kFoldablePointScale = 0.478;
constexpr double kFoldableRadius = 36;

// Floors at 0 and lets a not-a-number through, so a broken width shows as such.
double foldableFloorZero(double value)
{
    // The argument order matters: std::max returns its first argument when the comparison fails,
    // as it does for a not-a-number. Swapped, the result would be 0.
    return std::max(value, 0.0);
}

const CoreMockupDeviceStyle& foldableInnerDefaults()
{
    // Built on first use and shared from then on; compute lays each layout's values over it in a
    // record of the layout's own.
    static const CoreMockupDeviceStyle record{
            .bodyColor = CoreColor(0xFF575757),
            .bodyBorderColor = CoreColor(0xFF464646),
            .rimStrokeWidth = 0,
            .sheenStrokeWidth = 0,
            .buttonColor = CoreColor(0xFF6A6A6A),
            .borderRadius = CoreBorderRadius{kFoldableRadius, kFoldableRadius, kFoldableRadius, kFoldableRadius},
            .volumeButtonGap = 6,
            .landscapeSideButtonLength = 54,
            .landscapeSideButtonPosition = 0.28,
            .landscapeVolumeButtonLength = 32,
            .landscapeVolumeButtonPosition = 0.72,
            .landscapePointScale = kFoldablePointScale,
    };
    return record;
}

// The cover device has no buttons and no antenna bands.
const CoreMockupDeviceStyle& foldableCoverDefaults()
{
    static const CoreMockupDeviceStyle record{
            .bodyColor = CoreColor(0xFF575757),
            .bodyBorderColor = CoreColor(0xFF464646),
            .rimStrokeWidth = 0,
            .sheenStrokeWidth = 0,
            .sideButtonLength = 0,
            .volumeButtonLength = 0,
            .volumeButtonGap = 0,
            .landscapeSideButtonLength = 0,
            .landscapeVolumeButtonLength = 0,
            .antennaBandWidth = 0,
            .pointScale = kFoldablePointScale,
    };
    return record;
}

// Style records have no text form of their own; their field dump stands in.
QString foldableStyleText(const CoreMockupDeviceStyle& style)
{
    std::ostringstream out;
    PrintTo(style, &out);
    return QString::fromStdString(out.str());
}

} // namespace

CoreMockupFoldableLayout CoreMockupFoldableLayout::compute(double width)
{
    const CoreMockupDeviceStyle& tablet = CoreMockupDeviceStyle::tabletDefaults();
    const CoreMockupDeviceStyle& phone = CoreMockupDeviceStyle::phoneDefaults();
    const double tabletBezel = tablet.bezelWidth.value_or(0);
    const double phoneBezel = phone.bezelWidth.value_or(0);

    const double innerBorder = tabletBezel + kFoldableFrame;
    // Sorted here, so it does not matter which aspect field holds the longer side. Unset fields
    // count as 0.
    const double longSide = std::max(tablet.aspectA.value_or(0), tablet.aspectB.value_or(0));
    const double shortSide = std::min(tablet.aspectA.value_or(0), tablet.aspectB.value_or(0));
    const double innerScreenWidth = foldableFloorZero(width - 2 * innerBorder);
    // The inner screen lies on its long side. With a bezel of 12, a 4:3 aspect and a width of 400,
    // the border is 15 and the screen 370 by 277.5. The test avoids dividing by zero.
    const double innerScreenHeight = longSide == 0 ? 0 : innerScreenWidth * shortSide / longSide;

    // The rocker stays right of the hinge (half the width, at least 36) and 36 clear of the right end;
    // where that room is under 70 it shrinks with its gap, down to nothing.
    const double room = foldableFloorZero(width - 36);
    const double hinge = std::max(36.0, width / 2);
    // Capping low at room, and keeping high at or above low, leaves the clamp bounds in order even
    // on a very narrow device.
    const double low = std::min(room, hinge);
    // At width 400 the room is 364 and low 200, so the rocker keeps its full size and stands at
    // 288. At width 200 only 64 of the 70 are left: rockerFit is about 0.91, high falls to 100 and
    // the rocker moves to the hinge.
    const double rockerFit = std::clamp((room - low) / 70, 0.0, 1.0);
    const double high = std::max(low, room - 70 * rockerFit);
    const double rockerX = std::clamp(0.72 * width, low, high);
    // The style takes a fraction of the edge; a width of 0 gives 0 instead of a division by zero.
    const double rockerPosition = width > 0 ? rockerX / width : 0;

    // The cover's height swaps the inner border for its own: an inner screen of 277.5 with borders
    // of 15 inside and 10 on the cover gives 287.5, and both bodies come out 307.5 tall.
    const double coverBorder = phoneBezel + kFoldableFrame;
    const double coverScreenWidth = foldableFloorZero(width / 2 - 2 * coverBorder);
    // The cover is as tall as the inner body.
    const double coverScreenHeight = foldableFloorZero(innerScreenHeight + 2 * innerBorder - 2 * coverBorder);

    CoreMockupFoldableLayout layout;
    layout.width = width;
    layout.coverWidth = width / 2;
    // Set fields win in the merge, so the default rocker length, gap and position give way to the
    // fitted ones.
    layout.innerStyle = foldableInnerDefaults().merge(CoreMockupDeviceStyle{
            .borderRadius = CoreBorderRadius{kFoldableRadius, kFoldableRadius, kFoldableRadius, kFoldableRadius},
            .frameWidth = kFoldableFrame,
            .bezelWidth = tabletBezel,
            .volumeButtonGap = 6 * rockerFit,
            .landscapeVolumeButtonLength = 32 * rockerFit,
            .landscapeVolumeButtonPosition = rockerPosition,
            .landscapePointScale = kFoldablePointScale,
            .aspectA = longSide,
            .aspectB = shortSide,
    });
    // Rounded on the outer side only; the aspect is the computed screen itself, so the device layout
    // gives the cover screen exactly this size.
    layout.coverStyle = foldableCoverDefaults().merge(CoreMockupDeviceStyle{
            .borderRadius = CoreBorderRadius{0, kFoldableRadius, 0, kFoldableRadius},
            .frameWidth = kFoldableFrame,
            .bezelWidth = phoneBezel,
            .pointScale = kFoldablePointScale,
            .aspectA = coverScreenWidth,
            .aspectB = coverScreenHeight,
    });
    // Each rectangle is measured from its own body's corner, past rim and bezel.
    layout.innerScreenRect = MockupRect{innerBorder, innerBorder, innerScreenWidth, innerScreenHeight};
    layout.coverScreenRect = MockupRect{coverBorder, coverBorder, coverScreenWidth, coverScreenHeight};
    return layout;
}

MockupIsland CoreMockupFoldableLayout::islandOf(CoreMockupFoldScreen screen) const
{
    const bool cover = screen == CoreMockupFoldScreen::cover;
    const MockupRect& rect = cover ? coverScreenRect : innerScreenRect;
    const double s = cover ? coverScale : innerScale;

    // The strip hugs the screen's right edge.
    const double stripWidth = std::min(islandWidth * s, rect.width);
    // The cap on stripWidth keeps this from going negative. Positions count from the screen's
    // corner, not the body's, since the rectangle's left and top are not added.
    const double stripLeft = rect.width - stripWidth;
    double y = islandTop * s;

    MockupIsland island;
    // Only the cover gets a camera, which pushes the clock and glyph down by its size plus 16,
    // both scaled. On the inner screen the clock itself starts at the scaled islandTop.
    if (cover) {
        const double side = islandCamera * s;
        island.camera = MockupRect{stripLeft + (stripWidth - side) / 2, y, side, side};
        y += side + 16 * s;
    }
    island.clock = MockupRect{stripLeft, y, stripWidth, 22 * s};
    const double glyphSide = 42 * s;
    // At scale 0.5 the clock is 11 tall and the glyph, 21 square, starts 14 below the clock's top.
    // Being centred, it sticks out evenly on both sides of a narrower strip.
    island.glyph = MockupRect{stripLeft + (stripWidth - glyphSide) / 2, y + 22 * s + 6 * s, glyphSide, glyphSide};
    island.column = MockupRect{stripLeft, 0, stripWidth, rect.height};
    island.scale = s;
    return island;
}

QString MockupIsland::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("MockupIsland", {{"camera", valueText(camera)},
                                                      {"clock", valueText(clock)},
                                                      {"column", valueText(column)},
                                                      {"glyph", valueText(glyph)},
                                                      {"scale", valueText(scale)}});
}

QString CoreMockupFoldableLayout::toString() const
{
    using mockup_detail::valueText;
    return mockup_detail::recordText("CoreMockupFoldableLayout", {{"width", valueText(width)},
                                                                  {"coverWidth", valueText(coverWidth)},
                                                                  {"foldBezel", valueText(foldBezel)},
                                                                  {"foldSeam", valueText(foldSeam)},
                                                                  {"innerStyle", foldableStyleText(innerStyle)},
                                                                  {"coverStyle", foldableStyleText(coverStyle)},
                                                                  {"innerScreenRect", valueText(innerScreenRect)},
                                                                  {"coverScreenRect", valueText(coverScreenRect)},
                                                                  {"innerScale", valueText(innerScale)},
                                                                  {"coverScale", valueText(coverScale)},
                                                                  {"islandWidth", valueText(islandWidth)},
                                                                  {"islandTop", valueText(islandTop)},
                                                                  {"islandCamera", valueText(islandCamera)}});
}

size_t qHash(const MockupIsland& island, size_t seed)
{
    // The camera may be empty, so it goes through the optional helper, whose result seeds the
    // rest.
    return qHashMulti(mockup_detail::hashOptional(island.camera, seed), island.clock, island.column, island.glyph,
                      island.scale);
}

size_t qHash(const CoreMockupFoldableLayout& layout, size_t seed)
{
    return qHashMulti(seed, layout.width, layout.coverWidth, layout.foldBezel, layout.foldSeam, layout.innerStyle,
                      layout.coverStyle, layout.innerScreenRect, layout.coverScreenRect, layout.innerScale,
                      layout.coverScale, layout.islandWidth, layout.islandTop, layout.islandCamera);
}

void PrintTo(const MockupIsland& island, std::ostream* out) { *out << island.toString().toStdString(); }
void PrintTo(const CoreMockupFoldableLayout& layout, std::ostream* out) { *out << layout.toString().toStdString(); }

} // namespace varnel::vexa_core
