#pragma once
// The scrollbar thumb at rest and while active (hovered or dragged). The active thumb grows inside the
// footprint of the resting thumb with its insets, so the track never reflows under the pointer.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreScrollbarThumbGeometry {
    double thickness = 0;
    double expandedThickness = 0;
    double inset = 0;

    // expandedThickness clamped into 0 .. thickness + 2 × inset.
    double activeThickness() const;
    // The inset that keeps the active thumb centred in the resting footprint.
    double activeInset() const;

    // "CoreScrollbarThumbGeometry(thickness: 6.0, expandedThickness: 8.0, inset: 2.0)".
    QString toString() const;
    bool operator==(const CoreScrollbarThumbGeometry&) const = default;
};

size_t qHash(const CoreScrollbarThumbGeometry& geometry, size_t seed = 0);
void PrintTo(const CoreScrollbarThumbGeometry& geometry, std::ostream* out);

} // namespace varnel::vexa_core
