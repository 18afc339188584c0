/*
 * Replaces the typography of the theme above with that of the chosen tier and leaves the theme's
 * other values alone. A tier change rebuilds, and the scope also follows the link to the published
 * tiers.
 */
#include "vexa_kit/theme/typography_tier_scope.h"

namespace varnel::vexa_kit {

using vexa_core::CoreBreakpointTier;
using vexa_core::CoreTypography;

static_assert(int(CoreBreakpointTier::desktop) == TypographyTierScope::Desktop);

TypographyTierScope::TypographyTierScope(QQuickItem* parent) : DerivedThemeScope(parent) {}

void TypographyTierScope::setTier(Tier tier)
{
    if (tier == tier_)
        return;
    tier_ = tier;
    emit tierChanged();
    rebuild();
}

void TypographyTierScope::setUp()
{
    tiersAbove_ = ScopeLink<TypographyTiersValue>::at(this);
    follow(tiersAbove_);
}

ThemeData TypographyTierScope::derive(const ThemeData& current)
{
    return retier(current, tiersAbove_ ? tiersAbove_->value() : std::nullopt, CoreBreakpointTier(tier_));
}

ThemeData TypographyTierScope::retier(const ThemeData& current, const std::optional<AppTypographyTiers>& tiers,
                                      CoreBreakpointTier tier)
{
    const CoreTypography& typography = current.typography();
    const auto from = tiers ? tiers->tierOf(typography) : std::nullopt;
    // With no known source tier, the theme's typography picks the tier itself. If it equals the
    // published typography of its tier, the published one for the target is taken whole; otherwise
    // it is converted, with its source tier given.
    CoreTypography target = !from                           ? typography.atTier(tier)
                            : typography == tiers->at(*from) ? tiers->at(tier)
                                                             : typography.atTier(tier, *from);
    if (target == typography)
        return current;
    return current.copyWith({.typography = std::move(target)});
}

} // namespace varnel::vexa_kit
