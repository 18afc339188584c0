#pragma once
// Edge auto-scrolling during a drag: the nearer the pointer comes to a scroll viewport's edge, the
// faster the content scrolls toward that edge, up to the full speed on or beyond the edge.

#include "vexa_core/drag/core_drag_geometry.h"

#include "base/iso_time.h"

namespace varnel::vexa_core {

struct CoreDragAutoScrollConfig {
    // Logical pixels inside the edge at which scrolling begins.
    double threshold = 48.0;
    // Logical pixels per second on and beyond the edge.
    double maxVelocity = 900.0;

    QString toString() const;
    bool operator==(const CoreDragAutoScrollConfig&) const = default;
};

// Negative velocities scroll toward the start (left, top), positive toward the end.
struct CoreDragScrollIntent {
    double velocityX = 0;
    double velocityY = 0;

    // How far the intent scrolls in `elapsed`.
    CoreDragOffset distanceOver(varnel::Micros elapsed) const;
    // "CoreDragScrollIntent(0.0, 450.0)".
    QString toString() const;
    bool operator==(const CoreDragScrollIntent&) const = default;
};

class CoreDragAutoScroll {
public:
    // Each axis on its own: the nearer edge decides, the end edge when the pointer is exactly midway.
    // A coordinate that is not a number scrolls nothing.
    static CoreDragScrollIntent resolve(const CoreDragRect& viewport, const CoreDragPoint& pointer,
                                        const CoreDragAutoScrollConfig& config = {});
};

size_t qHash(const CoreDragAutoScrollConfig& config, size_t seed = 0);
size_t qHash(const CoreDragScrollIntent& intent, size_t seed = 0);
void PrintTo(const CoreDragAutoScrollConfig& config, std::ostream* out);
void PrintTo(const CoreDragScrollIntent& intent, std::ostream* out);

} // namespace varnel::vexa_core
