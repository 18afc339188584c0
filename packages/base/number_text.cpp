/*
 * Formats reals as text and rounds them. Both functions work only on their arguments and share no
 * state.
 */
#include "base/number_text.h"

#include <charconv>
#include <cmath>

namespace varnel {

QString realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Zero is named apart because it lies below the lower bound. The upper bound keeps plain
    // notation to 21 integer digits, well within the buffer.
    const bool fixed = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                fixed ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (fixed) {
        // Whole values come back without a point, so 3 gives "3" and then "3.0".
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        return text;
    }
    // Scientific: "1.5e-07" → "1.5e-7", "1e+21" stays.
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    const QChar sign = exponent.at(0);
    QString digits = exponent.mid(1);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return mantissa + QLatin1Char('e') + sign + digits;
}

double roundHalfAwayFromZero(double value, int digits)
{
    if (digits == 0)
        return std::round(value);
    // With digits 2, 0.125 becomes 12.5, rounds to 13 and returns 0.13; -0.125 gives -0.13.
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

} // namespace varnel
