/*
 * Turns the application's colour scheme into terminal colours. The luminance of the surface
 * selects one of two fixed tables, resolve picks and optionally brightens a colour from it, and
 * varnelXtermTheme fills the emulator theme by resolving each ANSI colour in both forms.
 */
#include "terminal_app/view/varnel_terminal_palette.h"

#include <cmath>

namespace varnel::terminal_app {

using terminal::relativeLuminance;

namespace {

// Both tables are indexed by VarnelAnsiColor, from black to cyan, so their order must match the
// enum. White has no entry.
constexpr QRgb darkBase[] = {0xFF282C34, 0xFFE06C75, 0xFF98C379, 0xFFE5C07B, 0xFF61AFEF, 0xFFC678DD, 0xFF56B6C2};
constexpr QRgb lightBase[] = {0xFF1B1D23, 0xFFB42331, 0xFF28733C, 0xFF8C6500, 0xFF2367B1, 0xFF8B3FB1, 0xFF087780};

QRgb withAlpha(QRgb color, double alpha)
{
    return qRgba(qRed(color), qGreen(color), qBlue(color), int(std::lround(alpha * 255)));
}

} // namespace

QRgb lerpArgb(QRgb from, QRgb to, double factor)
{
    // Rounding to the nearest value keeps both ends exact: factor 0 gives a and factor 1 gives b.
    auto mix = [factor](int a, int b) { return int(std::lround(a + (b - a) * factor)); };
    return qRgba(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)),
                 mix(qAlpha(from), qAlpha(to)));
}

QRgb VarnelTerminalPalette::resolve(VarnelPaletteColor color) const
{
    const bool dark = relativeLuminance(scheme_.surface) < 0.5;
    // White has to be caught before the lookup, since its index 7 lies past the end of the
    // seven-entry tables.
    const QRgb base = color.ansi == VarnelAnsiColor::white ? scheme_.onSurface
                                                           : (dark ? darkBase : lightBase)[int(color.ansi)];
    // Bright white equals plain white, because onSurface is blended with itself.
    return color.bright ? lerpArgb(base, scheme_.onSurface, 0.35) : base;
}

VarnelXtermTheme varnelXtermTheme(const VarnelTerminalPalette& palette)
{
    const TerminalSchemeColors& scheme = palette.scheme();
    VarnelXtermTheme theme;
    theme.cursor = palette.foreground();
    theme.selection = withAlpha(scheme.primary, 0.35);
    theme.foreground = scheme.onSurface;
    theme.background = palette.background();
    for (int i = 0; i < 8; ++i) {
        theme.normal[size_t(i)] = palette.resolve({VarnelAnsiColor(i), false});
        theme.bright[size_t(i)] = palette.resolve({VarnelAnsiColor(i), true});
    }
    theme.searchHitBackground = withAlpha(scheme.warning, 0.45);
    theme.searchHitBackgroundCurrent = scheme.warning;
    theme.searchHitForeground = scheme.onSurface;
    return theme;
}

} // namespace varnel::terminal_app
