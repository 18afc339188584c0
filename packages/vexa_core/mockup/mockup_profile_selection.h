#pragma once
// A device profile and a requested condition, resolved into a viewport. For foldables a requested
// fold angle decides between the inner and the cover display, and a selection may ask for the
// nearest measured capture at another fold angle so that measurements show real numbers.

#include "vexa_core/mockup/mockup_condition.h"
#include "vexa_core/mockup/mockup_profile.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include <optional>

namespace varnel::vexa_core {

struct MockupProfileSelection {
    MockupProfile profile;
    MockupCondition condition;
    // Also look for the nearest measured capture at another fold angle when the requested angle has
    // none of its own (the preview devices ask for it; a selection made to list a profile does not).
    bool preferMeasured = false;

    // Throws InvalidArgumentError ("display") when the profile lacks the condition's display, which
    // callers building conditions from the profile's own never meet.
    MockupViewport resolve(std::optional<double> foldAngle = std::nullopt) const;
};

} // namespace varnel::vexa_core
