#pragma once
// A foldable drawn as two ordinary device frames: the inner device, laid out as a tablet in landscape
// across the full open width, and the cover device, a phone in portrait across half of it. This
// derives both devices' styles and screen rects from one body width, fits the inner device's volume
// rocker between the hinge and the right end, and places the status strip down either screen's right
// side. The kit lays out the two devices with CoreMockupDeviceLayout from these styles.

#include "vexa_core/mockup/core_mockup_device_style.h"
#include "vexa_core/mockup/core_mockup_style_enums.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

// The status strip of one screen, in that screen's coordinates: the camera hole (cover only), the
// clock, the two status glyphs' square, and the column the app content keeps clear of.
struct MockupIsland {
    std::optional<MockupRect> camera;
    MockupRect clock;
    MockupRect column;
    MockupRect glyph;
    double scale = 0;
    QString toString() const;
    bool operator==(const MockupIsland&) const = default;
};

struct CoreMockupFoldableLayout {
    double width = 0;
    double coverWidth = 0;
    // The fold's look; fixed, and read by no operation here.
    double foldBezel = 12;
    double foldSeam = 2.5;
    CoreMockupDeviceStyle innerStyle;
    CoreMockupDeviceStyle coverStyle;
    MockupRect innerScreenRect;
    MockupRect coverScreenRect;
    double innerScale = 0.478;
    double coverScale = 0.478;
    // The strip's width, its first item's offset and the cover camera's side, in points.
    double islandWidth = 96;
    double islandTop = 30;
    double islandCamera = 36;

    static CoreMockupFoldableLayout compute(double width);

    MockupIsland islandOf(CoreMockupFoldScreen screen) const;

    QString toString() const;
    bool operator==(const CoreMockupFoldableLayout&) const = default;
};

size_t qHash(const MockupIsland& island, size_t seed = 0);
size_t qHash(const CoreMockupFoldableLayout& layout, size_t seed = 0);
void PrintTo(const MockupIsland& island, std::ostream* out);
void PrintTo(const CoreMockupFoldableLayout& layout, std::ostream* out);

} // namespace varnel::vexa_core
