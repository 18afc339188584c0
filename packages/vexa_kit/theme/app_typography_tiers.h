#pragma once
// The window theme's typography at each breakpoint tier, as the layer publishes it, so a subtree can
// typeset for another tier (an avatar always at desktop size) and a scaled subtree can scale all
// three.
//
// Immutable value.

#include "vexa_core/component/contracts/breakpoint/breakpoint_tier.h"
#include "vexa_core/typography/core_typography.h"

#include <optional>

namespace varnel::vexa_kit {

struct AppTypographyTiers {
    vexa_core::CoreTypography mobile;
    vexa_core::CoreTypography tablet;
    vexa_core::CoreTypography desktop;

    const vexa_core::CoreTypography& at(vexa_core::CoreBreakpointTier tier) const;
    // The first tier (mobile, tablet, desktop) whose 22 role sizes all equal those of `typography`.
    std::optional<vexa_core::CoreBreakpointTier> tierOf(const vexa_core::CoreTypography& typography) const;

    bool operator==(const AppTypographyTiers&) const = default;
};

} // namespace varnel::vexa_kit
