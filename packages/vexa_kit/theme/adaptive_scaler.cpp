#include "vexa_kit/theme/adaptive_scaler.h"

namespace varnel::vexa_kit {

AdaptiveScaler::AdaptiveScaler(QQuickItem* parent)
    : DerivedThemeScope(parent), scaledTiers_(new TypographyTiersPublication(this))
{
}

AdaptiveScaler::~AdaptiveScaler()
{
    delete tiersAbove_;
}

void AdaptiveScaler::setScaling(const AdaptiveScaling& scaling)
{
    if (scaling == scaling_)
        return;
    scaling_ = scaling;
    emit scalingChanged();
    rebuild();
}

void AdaptiveScaler::follow()
{
    tiersAbove_ = new TypographyTiersReader(this, this);
    connect(tiersAbove_, &TypographyTiersReader::tiersChanged, this, &AdaptiveScaler::rebuild);
}

ThemeData AdaptiveScaler::derive(const ThemeData& current)
{
    return scaling_.scale(current);
}

void AdaptiveScaler::published()
{
    const auto above = tiersAbove_->tiers();
    if (!above) {
        scaledTiers_->setTiers(std::nullopt);
        return;
    }
    scaledTiers_->setTiers(AppTypographyTiers{scaling_.scaleTypography(above->mobile),
                                              scaling_.scaleTypography(above->tablet),
                                              scaling_.scaleTypography(above->desktop)});
}

} // namespace varnel::vexa_kit
