#pragma once
// One physical display of a device, described in portrait: logical size, pixel ratio, corner radii
// and camera holes.

#include "vexa_core/mockup/mockup_records.h"
#include "vexa_core/mockup/mockup_source.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

struct MockupDisplaySpec {
    double width = 0;
    double height = 0;
    double devicePixelRatio = 1;
    MockupSource source;
    // A uniform radius; `corners` is given instead where the corners differ.
    std::optional<double> cornerRadius = std::nullopt;
    std::optional<MockupCorners> corners = std::nullopt;
    // Camera holes in portrait coordinates.
    QList<MockupRect> cameras;

    QString toString() const;
    bool operator==(const MockupDisplaySpec&) const = default;
};

size_t qHash(const MockupDisplaySpec& spec, size_t seed = 0);
void PrintTo(const MockupDisplaySpec& spec, std::ostream* out);

} // namespace varnel::vexa_core
