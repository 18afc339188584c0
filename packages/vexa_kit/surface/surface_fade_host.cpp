/*
 * Turns one animation value into a published progress and the host's own opacity, which is worked
 * out again when the value is set or the claims signal a change.
 */
#include "vexa_kit/surface/surface_fade_host.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

namespace {

double clampedFadeValue(double value)
{
    return std::isnan(value) ? value : std::clamp(value, 0.0, 1.0);
}

} // namespace

double panelFadeOpacity(double value, int claimCount)
{
    if (claimCount < 1)
        return value;
    return value > 0 ? 1 : 0;
}

SurfaceFadeHost::SurfaceFadeHost(QQuickItem* parent)
    : QQuickItem(parent), claims_(new SurfaceFadeClaims(this)), published_(this, {1, claims_})
{
    connect(claims_, &SurfaceFadeClaims::changed, this, &SurfaceFadeHost::applyOpacity);
}

SurfaceFadeHost::~SurfaceFadeHost()
{
    // As a child object the claims outlive this body. Disposing them first cuts the connection, so
    // a late release cannot call applyOpacity() on a host being destroyed.
    claims_->dispose();
}

void SurfaceFadeHost::setValue(double value)
{
    if (value == value_)
        return;
    value_ = value;
    published_.set({clampedFadeValue(value), claims_});
    applyOpacity();
    emit valueChanged();
}

void SurfaceFadeHost::applyOpacity()
{
    const double opacity = panelFadeOpacity(value_, claims_->count());
    setOpacity(opacity);
    setVisible(opacity > 0);
}

} // namespace varnel::vexa_kit
