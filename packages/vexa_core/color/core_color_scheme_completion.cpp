/*
 * Completes a partial scheme from the default of the same brightness, and resolves a scheme's
 * token colours against a completed one. resolved fills the ordinary slots first and the surface
 * highlight last, since that one may have to be computed from the surface.
 */
#include "vexa_core/color/core_color_scheme.h"

#include "base/failures.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/color/vexa_semantic_mapping.h"

namespace varnel::vexa_core {

namespace {

// Both defaults are built together on the first call and then shared, so the returned reference
// stays valid until the program ends.
const CoreColorScheme& defaultScheme(CoreBrightness brightness)
{
    static const CoreColorScheme light = VexaSemanticMapping::light();
    static const CoreColorScheme dark = VexaSemanticMapping::dark();
    return brightness == CoreBrightness::dark ? dark : light;
}

} // namespace

ResolvedColorScheme CoreColorScheme::resolved(CoreBrightness brightness) const
{
    const CoreColorScheme& base = defaultScheme(brightness);
    Slots complete;
    for (int i = 0; i < kCoreColorSlotCount; ++i) {
        const auto slot = CoreColorSlot(i);
        if (slot == CoreColorSlot::surfaceHighlight)
            continue;
        // A slot counts as set even when its colour is a token that has not been resolved yet.
        complete[i] = slots_[i] ? slots_[i] : base.slots_[i];
        if (!complete[i])
            throw varnel::StateError(QStringLiteral("CoreColorScheme.resolved: no colour for \"%1\" in the scheme "
                                                  "or its default")
                                           .arg(CoreColorTokens::of(slot).name()));
    }
    // The default's own highlight belongs to the default's surface, not to this scheme's.
    const int highlight = int(CoreColorSlot::surfaceHighlight);
    // Dereferencing the default's surface is sound: had both surfaces been empty, the loop above
    // would have thrown.
    complete[highlight] = slots_[highlight] ? *slots_[highlight]
                                            : deriveSurfaceHighlight(surface() ? *surface() : *base.surface());
    return ResolvedColorScheme(fromSlots(complete));
}

CoreColorScheme CoreColorScheme::resolveTokensAgainst(const ResolvedColorScheme& scheme) const
{
    // The scheme is passed as both sides because zipSlots needs two; the second colour is ignored.
    return zipSlots(*this, *this, [&scheme](const std::optional<CoreColor>& color, const auto&) {
        return color ? std::optional<CoreColor>(scheme.resolve(*color)) : std::nullopt;
    });
}

} // namespace varnel::vexa_core
