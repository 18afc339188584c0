/*
 * Turns fixed sizes, weights and colours into the text styles and fills of the account surfaces,
 * and picks the one letter an avatar shows. Each text goes through varnelAccountText, which
 * converts it against the theme; the menu tint is the one colour read from the theme's own scheme.
 * Both letter functions share one fallback and differ only in whether they trim.
 */
#include "ui/settings/varnel_account_style.h"

#include "ui/settings/varnel_settings_section_style.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::ui {

namespace {

constexpr double kAccountLineHeight = 1.5;
constexpr double kAccountTracking = -0.01;
constexpr double kMenuTintOpacity = 0.08;

// Leaving lineHeight out gives 1.5, while passing std::nullopt leaves it unset in the style, so
// the two are not interchangeable.
vexa_kit::DisplayTextStyle varnelAccountText(const vexa_kit::ThemeData& theme, double size, QRgb colour, int weight = 400,
                                       double tracking = kAccountTracking, std::optional<double> lineHeight = kAccountLineHeight)
{
    const vexa_core::CoreTextStyle text{.fontSize = size, .lineHeight = lineHeight, .fontWeight = weight,
                                        .letterSpacing = tracking, .fontFamily = VarnelFonts::interfaceFamily(),
                                        .color = vexa_core::CoreColor(quint32(colour))};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(text, theme)};
}

// Only empty text falls back to "C": a leading space counts as a letter, so a caller that wants
// blanks ignored has to trim first.
QString accountLetterOr(const QString& text)
{
    const QString letter = varnelFirstGrapheme(text);
    return letter.isEmpty() ? QStringLiteral("C") : letter;
}

} // namespace

VarnelAccountLook resolveVarnelAccount(const vexa_kit::ThemeData& theme)
{
    constexpr QRgb text = 0xFFF4F5F6;
    constexpr QRgb subtle = 0xFF90959B;
    QColor tint = vexa_kit::CoreColorToToolkit::toValue(
        theme.colorScheme().resolve(vexa_core::CoreColor::fromToken(vexa_core::CoreColorTokens::onSurface)));
    // Scales the token's alpha instead of replacing it: an opaque onSurface ends at 0.08, one at
    // 0.5 would end at 0.04.
    tint.setAlphaF(float(tint.alphaF() * kMenuTintOpacity));
    return {
        .avatarLetter = varnelAccountText(theme, 15, 0xFFF1F5FE, 500, kAccountTracking, std::nullopt),
        // The header's lines take the caller's line height; the view sets it.
        .headerName = varnelAccountText(theme, 16, text, 700, kAccountTracking, std::nullopt),
        .headerDetail = varnelAccountText(theme, 13, subtle, 400, kAccountTracking, std::nullopt),
        .identity = varnelAccountText(theme, 16, text, 600),
        .status = varnelAccountText(theme, 13, subtle),
        .roleTitle = varnelAccountText(theme, 18, text, 700),
        .roleNote = varnelAccountText(theme, 14, text, 400, kAccountTracking),
        .badge = varnelAccountText(theme, 12, 0xFF4395F5, 500),
        .menuLabel = varnelAccountText(theme, 14, text, 500),
        .avatarFill = QColor::fromRgba(0xFF2B3E6F),
        .badgeFill = QColor::fromRgba(0xFF1B2A44),
        .menuText = QColor::fromRgba(text),
        .menuDestructiveText = QColor::fromRgba(0xFFFD9286),
        .menuTint = tint,
    };
}

// Trimming comes before the fallback, so "  mina" gives "m" and a name of spaces alone gives "C".
QString varnelAccountHeaderLetter(const QString& name)
{
    return accountLetterOr(name.trimmed());
}

QString varnelAdminAccountLetter(const QString& displayName)
{
    return accountLetterOr(displayName);
}

VarnelAccountStyle::VarnelAccountStyle(QObject* parent) : ResolvedStyleOf(parent) {}

VarnelAccountLook VarnelAccountStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelAccount(theme);
}

} // namespace varnel::ui
