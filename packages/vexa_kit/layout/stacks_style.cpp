/*
 * Fills a stack's unset settings with defaults after running them through the style chain, except
 * the text direction, which bypasses the chain and may stay unset.
 */
#include "vexa_kit/layout/stacks_style.h"

#include "vexa_core/component/contracts/stacks/core_stacks_style.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedStacks resolveStacks(const std::optional<CoreAlignment>& alignment,
                             const std::optional<CoreClipBehavior>& clipBehavior, const std::optional<CoreStackFit>& fit,
                             const std::optional<CoreTextDirection>& textDirection)
{
    const CoreStacksStyle own{.alignment = alignment, .fit = fit, .clipBehavior = clipBehavior};
    // The caller's settings are the one filled entry over an empty base, so a field not given is
    // still unset below and takes its default.
    const CoreStacksStyle merged = resolveStyleChain(CoreStacksStyle{}, {std::nullopt, own});
    return ResolvedStacks{
        .alignment = merged.alignment.value_or(CoreAlignment{-1, -1}),
        .fit = merged.fit.value_or(CoreStackFit::loose),
        .clipBehavior = merged.clipBehavior.value_or(CoreClipBehavior::hardEdge),
        .textDirection = textDirection,
    };
}

} // namespace varnel::vexa_kit
