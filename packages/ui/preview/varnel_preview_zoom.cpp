/*
 * Computes the scale and layout size for a preview, with hashing and printing for the resulting
 * value.
 */
#include "ui/preview/varnel_preview_zoom.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <cmath>
#include <limits>
#include <ostream>

namespace varnel::ui {

namespace {

bool positiveFinite(double value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

VarnelPreviewZoom VarnelPreviewZoom::fit(QSizeF size, bool allowUpscale, double deviceWidth)
{
    // Rejects zero, negative, infinite and NaN input before the division; the size comes back
    // unscaled.
    if (!positiveFinite(size.width()) || !positiveFinite(size.height()) || !positiveFinite(deviceWidth))
        return {size, 1};
    const double upper = allowUpscale ? std::numeric_limits<double>::infinity() : 1.0;
    // Width 400 for a 1280 device gives 0.3125 and a layout 1280 wide; width 200 is held at 0.25,
    // so the layout is only 800 wide.
    const double scale = std::clamp(size.width() / deviceWidth, 0.25, upper);
    return {size / scale, scale};
}

QString VarnelPreviewZoom::toString() const
{
    return QStringLiteral("VarnelPreviewZoom(layout: Size(%1, %2), scale: %3)")
        .arg(realText(layout.width()), realText(layout.height()), QString::number(scale, 'f', 4));
}

size_t qHash(const VarnelPreviewZoom& zoom, size_t seed)
{
    return qHashMulti(seed, zoom.layout.width(), zoom.layout.height(), zoom.scale);
}

void PrintTo(const VarnelPreviewZoom& zoom, std::ostream* out)
{
    *out << zoom.toString().toStdString();
}

} // namespace varnel::ui
