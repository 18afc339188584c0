#pragma once
// The one colour value of the design core: either a literal ARGB word or a token of the colour scheme
// that only becomes ARGB once a scheme resolves it. A token colour carries an opacity factor that the
// kit multiplies into the resolved alpha, and fallback tokens tried when the scheme leaves the main
// slot empty.
//
// Invariants: a literal colour has opacity 1.0 and no fallbacks; a token colour's value is 0 until it
// is resolved, so 0 doubles as the "unresolved" marker. Trivially copyable, so colours are usable as
// compile-time constants; fallback lists must live in static storage.

#include "vexa_core/color/core_color_token.h"

#include <QString>
#include <QtGlobal>
#include <iosfwd>
#include <optional>
#include <span>

namespace varnel::vexa_core {

class CoreColor {
public:
    // Transparent black, literal.
    constexpr CoreColor() = default;
    constexpr explicit CoreColor(quint32 argb) : value_(argb) {}

    // An unresolved token colour.
    static constexpr CoreColor fromToken(CoreColorToken token, double opacity = 1.0,
                                         std::span<const CoreColorToken> fallbacks = {})
    {
        CoreColor color;
        color.token_ = token;
        color.opacity_ = opacity;
        color.fallbacks_ = fallbacks;
        return color;
    }

    // A literal colour packed from four channels, each masked to 8 bits.
    static constexpr CoreColor fromChannels(int alpha, int red, int green, int blue)
    {
        return CoreColor((quint32(alpha & 0xFF) << 24) | (quint32(red & 0xFF) << 16) | (quint32(green & 0xFF) << 8)
                         | quint32(blue & 0xFF));
    }

    // "#abc", "abc", "#336699", "#80336699" (any number of '#' anywhere). Other lengths and non-hex
    // digits raise FormatError.
    static CoreColor fromHex(const QString& text);

    // Channel-wise interpolation of two resolved colours into a literal colour.
    static CoreColor lerp(const CoreColor& a, const CoreColor& b, double t);

    constexpr const std::optional<CoreColorToken>& token() const { return token_; }
    constexpr quint32 value() const { return value_; }
    constexpr double opacity() const { return opacity_; }
    constexpr std::span<const CoreColorToken> fallbacks() const { return fallbacks_; }

    constexpr bool isLiteral() const { return !token_; }
    constexpr bool isResolved() const { return !token_ || value_ != 0; }

    // The same colour carrying `argb` as its value: what a scheme makes of a token colour (token,
    // opacity and fallbacks kept). On a literal colour it is simply that literal.
    constexpr CoreColor resolvedTo(quint32 argb) const
    {
        CoreColor color = *this;
        color.value_ = argb;
        return color;
    }

    // The channels of the ARGB value; StateError on an unresolved token colour.
    int red() const;
    int green() const;
    int blue() const;
    int alpha() const;

    // Literal: alpha scaled. Token: opacity scaled (clamped to 0..1) and the value cleared, so the
    // result must be resolved again.
    CoreColor scaleAlpha(double factor) const;
    // Literal: alpha replaced. Token: opacity replaced (clamped to 0..1) and the value cleared.
    CoreColor withOpacity(double opacity) const;

    // "#RRGGBB" when opaque, else "#AARRGGBB", upper case; StateError on an unresolved token colour.
    QString toHex() const;
    // Literal: its hex text. Token: the token name, with "/" and the opacity in percent below 1.0.
    QString toString() const;

    // Value, token (by name) and opacity; fallbacks take no part.
    constexpr bool operator==(const CoreColor& other) const
    {
        return value_ == other.value_ && token_ == other.token_ && opacity_ == other.opacity_;
    }

private:
    void requireResolved(const char* label) const;

    std::optional<CoreColorToken> token_;
    quint32 value_ = 0;
    double opacity_ = 1.0;
    std::span<const CoreColorToken> fallbacks_;
};

size_t qHash(const CoreColor& color, size_t seed = 0);
void PrintTo(const CoreColor& color, std::ostream* out);

} // namespace varnel::vexa_core
