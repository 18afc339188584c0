/*
 * Reads channels, changes alpha, blends and prints a colour that is either a literal ARGB word or
 * a scheme token. The channel getters, lerp and toHex first go through requireResolved, because an
 * unresolved token has value 0 and would otherwise read as transparent black. The two alpha
 * methods skip that check for tokens, as they only change the opacity factor. They rebuild the
 * token through fromToken, which leaves the value at 0, so a scheme must resolve the result before
 * its channels are read.
 */
#include "vexa_core/color/core_color.h"

#include "vexa_core/color/channel_math.h"
#include "base/failures.h"

#include <QHashFunctions>
#include <cmath>
#include <ostream>

namespace varnel::vexa_core {

using varnel::FormatError;
using varnel::StateError;

void CoreColor::requireResolved(const char* label) const
{
    if (isResolved())
        return;
    // A literal has already returned above, so token_ is set here and can be dereferenced.
    throw StateError(QStringLiteral("CoreColor.%1 called on unresolved token \"%2\". Resolve the token through "
                                    "CoreColorScheme.resolve(color) or pass the colour through a * component "
                                    "before reading ARGB.")
                         .arg(QLatin1String(label), token_->name()));
}

int CoreColor::red() const
{
    requireResolved("red");
    return int((value_ >> 16) & 0xFF);
}

int CoreColor::green() const
{
    requireResolved("green");
    return int((value_ >> 8) & 0xFF);
}

int CoreColor::blue() const
{
    requireResolved("blue");
    return int(value_ & 0xFF);
}

int CoreColor::alpha() const
{
    requireResolved("alpha");
    return int((value_ >> 24) & 0xFF);
}

CoreColor CoreColor::scaleAlpha(double factor) const
{
    // Factors multiply up: from opacity 1.0, two calls with 0.5 leave 0.25, while withOpacity(0.5)
    // called twice leaves 0.5.
    if (token_)
        return fromToken(*token_, std::clamp(opacity_ * factor, 0.0, 1.0), fallbacks_);
    const int scaled = detail::roundChannel(double((value_ >> 24) & 0xFF) * factor);
    return CoreColor((quint32(scaled) << 24) | (value_ & 0xFFFFFF));
}

CoreColor CoreColor::withOpacity(double opacity) const
{
    const double o = std::clamp(opacity, 0.0, 1.0);
    if (token_)
        return fromToken(*token_, o, fallbacks_);
    return CoreColor((quint32(detail::roundChannel(o * 255)) << 24) | (value_ & 0xFFFFFF));
}

namespace {

// A channel that lands on a half goes up even when floating error puts it a hair below.
int lerpChannel(int a, int b, double t)
{
    const double v = a + (b - a) * t;
    const double f = v - std::floor(v) - 0.5;
    // Halfway from 0 to 255 is 127.5, which returns 128. t is not limited to 0..1, so the clamp
    // keeps a value such as 255.5 from becoming 256.
    if (std::fabs(f) <= 1e-9)
        return std::clamp(int(std::floor(v)) + 1, 0, 255);
    return detail::roundChannel(v);
}

} // namespace

CoreColor CoreColor::lerp(const CoreColor& a, const CoreColor& b, double t)
{
    // Checked before the channels are read, so the error names the unresolved side and not just a
    // channel.
    a.requireResolved("lerp.a");
    b.requireResolved("lerp.b");
    return fromChannels(lerpChannel(a.alpha(), b.alpha(), t), lerpChannel(a.red(), b.red(), t),
                        lerpChannel(a.green(), b.green(), t), lerpChannel(a.blue(), b.blue(), t));
}

CoreColor CoreColor::fromHex(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    if (digits.size() == 3) {
        QString doubled;
        for (QChar c : digits)
            doubled += QString(2, c);
        digits = doubled;
    }
    // Shorthand has been doubled by now: "#abc" arrives here as aabbcc and becomes the opaque
    // FFaabbcc.
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    if (digits.size() != 8)
        throw FormatError(QStringLiteral("Invalid hex color format: #") + digits);
    quint32 value = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const char16_t c = digits.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        // The position counts in the expanded digits, not in the caller's text: "#12g" fails at
        // character 7 of FF1122gg.
        if (digit < 0)
            throw FormatError(QStringLiteral("Invalid radix-16 number (at character %1): %2").arg(i + 1).arg(digits));
        value = (value << 4) | quint32(digit);
    }
    return CoreColor(value);
}

QString CoreColor::toHex() const
{
    requireResolved("toHex");
    // QString::number drops leading zeros, so the padding is needed: 0xFF00000A prints as
    // "#00000A".
    if (((value_ >> 24) & 0xFF) == 0xFF)
        return QLatin1Char('#') + QString::number(value_ & 0xFFFFFF, 16).toUpper().rightJustified(6, QLatin1Char('0'));
    return QLatin1Char('#') + QString::number(value_, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

QString CoreColor::toString() const
{
    if (!token_)
        return toHex();
    // A NaN opacity prints the bare name and so never reaches the integer conversion below.
    if (std::isnan(opacity_) || opacity_ >= 1.0)
        return token_->name();
    return token_->name() + QLatin1Char('/')
            + QString::number(std::clamp<qint64>(detail::roundToInteger(opacity_ * 100), 0, 100));
}

size_t qHash(const CoreColor& color, size_t seed)
{
    // Fallbacks are left out because equality ignores them, and equal colours must hash alike.
    const size_t tokenHash = color.token() ? qHash(*color.token()) : 0;
    return qHashMulti(seed, color.value(), tokenHash, color.opacity());
}

void PrintTo(const CoreColor& color, std::ostream* out) { *out << color.toString().toStdString(); }

} // namespace varnel::vexa_core
