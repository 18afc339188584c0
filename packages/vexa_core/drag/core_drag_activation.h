#pragma once
// When a press becomes a drag: after `delay` has passed and the pointer has travelled `distance`.
// The default (0, zero) activates on the first move with a non-negative elapsed time.

#include "vexa_core/drag/core_drag_geometry.h"

#include "base/iso_time.h"

namespace varnel::vexa_core {

struct CoreDragActivationConstraint {
    double distance = 0;
    varnel::Micros delay{0};

    // False before the delay and when the travelled distance is NaN.
    bool isSatisfiedBy(const CoreDragPoint& point, varnel::Micros elapsed, const CoreDragPoint& origin) const;
    // "CoreDragActivationConstraint(distance: 0.0, delay: 0:00:00.000000)".
    QString toString() const;
    bool operator==(const CoreDragActivationConstraint&) const = default;
};

size_t qHash(const CoreDragActivationConstraint& constraint, size_t seed = 0);
void PrintTo(const CoreDragActivationConstraint& constraint, std::ostream* out);

} // namespace varnel::vexa_core
