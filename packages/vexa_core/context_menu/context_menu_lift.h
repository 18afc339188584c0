#pragma once
// The lift of a pressed-and-held context-menu target: after a hold delay it rises (enlarged, casting
// a shadow, the backdrop dimmed) and after release it falls back from wherever the rise stood. Lift t
// runs from 0 (resting) to 1 (fully lifted); times are durations on the caller's clock.

#include "vexa_core/component/core_shadow_layer.h"

#include "base/iso_time.h"

#include <optional>

namespace varnel::vexa_core {

class CoreContextMenuLift {
public:
    // The full cast (blur 40, offset y 16, opacity 0.125) with every number scaled by t.
    static CoreShadowLayers cast(double t);
    // How much of the scrim colour covers the backdrop.
    static double dim(double t) { return 0.2 * t; }
    static double scale(double t) { return 1 + (1.04 - 1) * t; }

    // Lift t at `now` (measured from the press); a release before the hold delay never lifts.
    static double progress(varnel::Micros holdDelay, varnel::Micros riseDuration, varnel::Micros now,
                           std::optional<varnel::Micros> releasedAt);
    // Lift t `sinceRelease` after a release at lift t `from`.
    static double settle(varnel::Micros riseDuration, varnel::Micros sinceRelease, double from);
};

// The timing of one press-and-hold. While `held` is set a release is not recorded, so the lift stays.
class CoreContextMenuLiftTimeline {
public:
    CoreContextMenuLiftTimeline(varnel::Micros holdDelay, varnel::Micros riseDuration)
        : holdDelay_(holdDelay)
        , riseDuration_(riseDuration)
    {
    }

    double progress(varnel::Micros now) const;
    // Records the first release of a started, unheld press; later ones keep the first time.
    void release(varnel::Micros now);
    // At rest before the press starts, and once the fall after a release has reached 0.
    bool isRest(varnel::Micros now) const;

    const std::optional<varnel::Micros>& startedAt() const { return startedAt_; }
    void setStartedAt(std::optional<varnel::Micros> startedAt) { startedAt_ = startedAt; }
    bool held() const { return held_; }
    void setHeld(bool held) { held_ = held; }
    const std::optional<varnel::Micros>& releasedAt() const { return releasedAt_; }
    varnel::Micros holdDelay() const { return holdDelay_; }
    varnel::Micros riseDuration() const { return riseDuration_; }

private:
    std::optional<varnel::Micros> startedAt_;
    varnel::Micros holdDelay_;
    varnel::Micros riseDuration_;
    bool held_ = false;
    std::optional<varnel::Micros> releasedAt_;
};

} // namespace varnel::vexa_core
