/*
 * Publishes the theme above after scaling it, and beside it the three typography tiers scaled by
 * the same factors, read through the link that setUp() obtains.
 */
#include "vexa_kit/theme/adaptive_scaler.h"

namespace varnel::vexa_kit {

AdaptiveScaler::AdaptiveScaler(QQuickItem* parent) : DerivedThemeScope(parent) {}

void AdaptiveScaler::setScaling(const AdaptiveScaling& scaling)
{
    if (scaling == scaling_)
        return;
    // Stored before the signal, so a handler already reads the new factors, though the rebuild is
    // still to come.
    scaling_ = scaling;
    emit scalingChanged();
    rebuild();
}

void AdaptiveScaler::setUp()
{
    tiersAbove_ = ScopeLink<TypographyTiersValue>::at(this);
    follow(tiersAbove_);
}

ThemeData AdaptiveScaler::derive(const ThemeData& current)
{
    return scaling_.scale(current);
}

void AdaptiveScaler::published()
{
    const auto above = tiersAbove_ ? tiersAbove_->value() : std::nullopt;
    // Without tiers above, an empty value replaces any scaled tiers set earlier.
    if (!above) {
        scaledTiers_.set(std::nullopt);
        return;
    }
    scaledTiers_.set(AppTypographyTiers{scaling_.scaleTypography(above->mobile),
                                              scaling_.scaleTypography(above->tablet),
                                              scaling_.scaleTypography(above->desktop)});
}

} // namespace varnel::vexa_kit
