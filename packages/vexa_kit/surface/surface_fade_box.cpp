#include "vexa_kit/surface/surface_fade_box.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

SurfaceFadeBox::SurfaceFadeBox(QQuickItem* parent) : QQuickItem(parent) {}

void SurfaceFadeBox::setProgress(double progress)
{
    // A NaN progress stays what it was.
    if (std::isnan(progress))
        return;
    const double clamped = std::clamp(progress, 0.0, 1.0);
    if (clamped == progress_)
        return;
    progress_ = clamped;
    alpha_ = int(std::lround(progress_ * 255));
    apply();
    emit progressChanged();
}

bool SurfaceFadeBox::composited() const
{
    return alpha_ > 0 && alpha_ < 255;
}

void SurfaceFadeBox::apply()
{
    setOpacity(alpha_ / 255.0);
    setVisible(alpha_ > 0);
    // Qt Quick multiplies an item's opacity into each of its nodes; only a layer fades overlapping
    // content as one picture.
    if (QObject* layer = property("layer").value<QObject*>())
        layer->setProperty("enabled", composited());
}

} // namespace varnel::vexa_kit
