/*
 * Picks a typography by breakpoint tier and, in reverse, recognises which tier a typography
 * belongs to by its font sizes.
 */
#include "vexa_kit/theme/app_typography_tiers.h"

#include "vexa_core/typography/core_text_style_token.h"

namespace varnel::vexa_kit {

using vexa_core::CoreBreakpointTier;
using vexa_core::CoreTypography;

namespace {

bool sameSizes(const CoreTypography& a, const CoreTypography& b)
{
    // Only sizes count, compared exactly: a different weight still matches, while 14 against 14.5
    // in one role does not.
    for (const auto& role : vexa_core::CoreTextStyleToken::values())
        if (a.styleOf(role).fontSize != b.styleOf(role).fontSize)
            return false;
    return true;
}

} // namespace

const CoreTypography& AppTypographyTiers::at(CoreBreakpointTier tier) const
{
    switch (tier) {
    case CoreBreakpointTier::mobile: return mobile;
    case CoreBreakpointTier::tablet: return tablet;
    case CoreBreakpointTier::desktop: break;
    }
    return desktop;
}

std::optional<CoreBreakpointTier> AppTypographyTiers::tierOf(const CoreTypography& typography) const
{
    // The order settles ties: if mobile and tablet have equal sizes, the answer is mobile.
    for (const auto tier : {CoreBreakpointTier::mobile, CoreBreakpointTier::tablet, CoreBreakpointTier::desktop})
        if (sameSizes(at(tier), typography))
            return tier;
    return std::nullopt;
}

} // namespace varnel::vexa_kit
