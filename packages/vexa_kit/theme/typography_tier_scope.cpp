#include "vexa_kit/theme/typography_tier_scope.h"

namespace varnel::vexa_kit {

using vexa_core::CoreBreakpointTier;
using vexa_core::CoreTypography;

static_assert(int(CoreBreakpointTier::desktop) == TypographyTierScope::Desktop);

TypographyTierScope::TypographyTierScope(QQuickItem* parent) : DerivedThemeScope(parent) {}

TypographyTierScope::~TypographyTierScope()
{
    delete tiersAbove_;
}

void TypographyTierScope::setTier(Tier tier)
{
    if (tier == tier_)
        return;
    tier_ = tier;
    emit tierChanged();
    rebuild();
}

void TypographyTierScope::follow()
{
    tiersAbove_ = new TypographyTiersReader(this, this);
    connect(tiersAbove_, &TypographyTiersReader::tiersChanged, this, &TypographyTierScope::rebuild);
}

ThemeData TypographyTierScope::derive(const ThemeData& current)
{
    return retier(current, tiersAbove_->tiers(), CoreBreakpointTier(tier_));
}

ThemeData TypographyTierScope::retier(const ThemeData& current, const std::optional<AppTypographyTiers>& tiers,
                                      CoreBreakpointTier tier)
{
    const CoreTypography& typography = current.typography();
    const auto from = tiers ? tiers->tierOf(typography) : std::nullopt;
    CoreTypography target = !from                           ? typography.atTier(tier)
                            : typography == tiers->at(*from) ? tiers->at(tier)
                                                             : typography.atTier(tier, *from);
    if (target == typography)
        return current;
    return current.copyWith({.typography = std::move(target)});
}

} // namespace varnel::vexa_kit
