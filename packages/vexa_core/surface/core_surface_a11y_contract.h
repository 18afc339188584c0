#pragma once
// What a surface style promises for accessibility: the focus ring it asks for, how edges and disabled
// surfaces are made visible, and whether its surfaces are translucent. Carried as data.

#include "base/enum_text.h"
#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"

#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreSurfaceBoundaryMechanism, stroke, shadow)
VARNEL_ENUM(CoreSurfaceDisabledSignal, colorTokens, flattenedSurface)

struct CoreSurfaceA11yContract {
    CoreFocusOutlineStyle focusOutline;
    CoreSurfaceBoundaryMechanism boundary = CoreSurfaceBoundaryMechanism::stroke;
    // Set where the boundary is a shadow.
    std::optional<double> boundaryShadowStrength = std::nullopt;
    CoreSurfaceDisabledSignal disabledSignal = CoreSurfaceDisabledSignal::colorTokens;
    bool translucent = false;

    bool operator==(const CoreSurfaceA11yContract&) const = default;
};

size_t qHash(const CoreSurfaceA11yContract& contract, size_t seed = 0);
void PrintTo(const CoreSurfaceA11yContract& contract, std::ostream* out);

} // namespace varnel::vexa_core
