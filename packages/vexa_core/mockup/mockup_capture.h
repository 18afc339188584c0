#pragma once
// One measured condition of a device profile: the app window, the measured insets and the marked
// regions, in the capture's own rotation (landscape captures have width and height swapped).

#include "vexa_core/mockup/mockup_condition.h"
#include "vexa_core/mockup/mockup_display_measures.h"
#include "vexa_core/mockup/mockup_insets.h"
#include "vexa_core/mockup/mockup_records.h"
#include "vexa_core/mockup/mockup_source.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

// A marked area of a capture, in the capture's window coordinates.
struct MockupRegion {
    MockupRegionKind kind = MockupRegionKind::camera;
    MockupRect rect;

    QString toString() const;
    bool operator==(const MockupRegion&) const = default;
};

struct MockupCapture {
    // Unique within its profile.
    QString id;
    MockupCondition condition;
    MockupSource source;
    MockupRect window;
    // Replaces the profile's display measures (size, pixel ratio, corners, cameras) for this capture.
    std::optional<MockupDisplaySpec> displaySpec = std::nullopt;
    // The measured safe area (iOS captures).
    std::optional<MockupInsets> safeInsets = std::nullopt;
    // Status and navigation bars, and the display cutout (Android captures).
    std::optional<MockupInsets> systemBarInsets = std::nullopt;
    std::optional<MockupInsets> cutoutInsets = std::nullopt;
    // Absent and empty differ: a capture without regions was not marked at all.
    std::optional<QList<MockupRegion>> regions = std::nullopt;
    // The app window's own corners (split-view windows).
    std::optional<MockupCorners> windowCorners = std::nullopt;
    // The display's corners as seen in this capture's rotation.
    std::optional<MockupCorners> corners = std::nullopt;

    QString toString() const;
    bool operator==(const MockupCapture&) const = default;
};

size_t qHash(const MockupRegion& region, size_t seed = 0);
size_t qHash(const MockupCapture& capture, size_t seed = 0);
void PrintTo(const MockupRegion& region, std::ostream* out);
void PrintTo(const MockupCapture& capture, std::ostream* out);

} // namespace varnel::vexa_core
