#pragma once
// Adapts an icon's authored stroke width to the size it is shown at: the drawn stroke is size / 16
// logical pixels, never thinner than 1.25, whatever the icon's view box. Only the authored width 2
// (the icon set's standard) is rewritten; other widths are deliberate and stay.

#include <QString>

namespace varnel::vexa_core {

class CoreIconStroke {
public:
    static QString apply(const QString& body, int viewBoxWidth, double size);
    // The stroke width in view-box units.
    static double svgStrokeWidth(int viewBoxWidth, double size);
    // At most four decimals, trailing zeros dropped: 1.875, 1.5, 2, -0.1; "0" for non-finite values.
    static QString formatNumber(double x);
};

} // namespace varnel::vexa_core
