/*
 * Rewrites the authored stroke width in an icon body by computing the width for the shown size,
 * formatting it and replacing the matching attributes.
 */
#include "vexa_core/icon/core_icon_stroke.h"

#include <QRegularExpression>
#include <cmath>

namespace varnel::vexa_core {

double CoreIconStroke::svgStrokeWidth(int viewBoxWidth, double size)
{
    const double perSixteen = size / 16;
    // The NaN test is needed because `std::max` would return a NaN first argument.
    const double drawn = std::isnan(perSixteen) ? 1.25 : std::max(perSixteen, 1.25);
    // From pixels back to view-box units: a 24 box shown at 16 draws 1.25, giving 1.25 * 24 / 16 =
    // 1.875.
    return drawn * viewBoxWidth / size;
}

QString CoreIconStroke::formatNumber(double x)
{
    if (!std::isfinite(x))
        return QStringLiteral("0");
    const double n = std::round(std::fabs(x) * 10000);
    const double whole = std::floor(n / 10000);
    const int fraction = int(n - whole * 10000);
    // A value that rounds to zero loses its sign: -0.00001 gives "0".
    const QString sign = x < 0 && n != 0 ? QStringLiteral("-") : QString();
    const QString integer = QString::number(whole, 'f', 0);
    if (fraction == 0)
        return sign + integer;
    // Padding keeps leading zeros: 0.05 gives 500, then "0500", then "05".
    QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return sign + integer + QLatin1Char('.') + digits;
}

QString CoreIconStroke::apply(const QString& body, int viewBoxWidth, double size)
{
    if (!std::isfinite(size) || size <= 0 || viewBoxWidth <= 0)
        return body;
    if (!body.contains(QStringLiteral("stroke-width")))
        return body;
    // The back-reference requires the same quote on both sides.
    static const QRegularExpression authoredTwo(QStringLiteral(R"((\s)stroke-width=(["'])2\2)"));
    const QString width = formatNumber(svgStrokeWidth(viewBoxWidth, size));
    QString out = body;
    return out.replace(authoredTwo, QStringLiteral("\\1stroke-width=\\2%1\\2").arg(width));
}

} // namespace varnel::vexa_core
