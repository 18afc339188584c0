#pragma once
// A stack's settings with the defaults filled in: the top start corner, loose sizing, hard-edge
// clipping; the text direction stays unset when the caller gave none (the ambient one applies).

#include "vexa_core/component/contracts/layout/core_alignment.h"
#include "vexa_core/component/contracts/layout/core_clip_behavior.h"
#include "vexa_core/component/contracts/layout/core_stack_fit.h"
#include "vexa_core/component/contracts/layout/core_text_direction.h"

#include <optional>

namespace varnel::vexa_kit {

struct ResolvedStacks {
    vexa_core::CoreAlignment alignment;
    vexa_core::CoreStackFit fit = vexa_core::CoreStackFit::loose;
    vexa_core::CoreClipBehavior clipBehavior = vexa_core::CoreClipBehavior::hardEdge;
    std::optional<vexa_core::CoreTextDirection> textDirection;

    bool operator==(const ResolvedStacks&) const = default;
};

ResolvedStacks resolveStacks(const std::optional<vexa_core::CoreAlignment>& alignment,
                             const std::optional<vexa_core::CoreClipBehavior>& clipBehavior,
                             const std::optional<vexa_core::CoreStackFit>& fit,
                             const std::optional<vexa_core::CoreTextDirection>& textDirection);

} // namespace varnel::vexa_kit
