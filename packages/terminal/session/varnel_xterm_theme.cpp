/*
 * Holds the default terminal colours and works out answers from a theme. A colour query picks a
 * theme field by selector, or goes through indexed for a palette entry, and loses its alpha on the
 * way out. Brightness comes from the background alone, by way of relativeLuminance.
 */
#include "terminal/session/varnel_xterm_theme.h"

#include <cmath>

namespace varnel::terminal {

VarnelXtermTheme VarnelXtermTheme::componentDefault()
{
    VarnelXtermTheme theme;
    theme.cursor = 0xAAAEAFAD;
    theme.selection = 0xAAAEAFAD;
    theme.foreground = 0xFFCCCCCC;
    theme.background = 0xFF1E1E1E;
    theme.normal = {0xFF000000, 0xFFCD3131, 0xFF0DBC79, 0xFFE5E510, 0xFF2472C8, 0xFFBC3FBC, 0xFF11A8CD, 0xFFE5E5E5};
    theme.bright = {0xFF666666, 0xFFF14C4C, 0xFF23D18B, 0xFFF5F543, 0xFF3B8EEA, 0xFFD670D6, 0xFF29B8DB, 0xFFFFFFFF};
    theme.searchHitBackground = 0xFFFFFF2B;
    theme.searchHitBackgroundCurrent = 0xFF31FF26;
    theme.searchHitForeground = 0xFF000000;
    return theme;
}

QRgb VarnelXtermTheme::indexed(int index) const
{
    if (index < 0 || index > 255)
        return foreground;
    if (index < 8)
        return normal[index];
    if (index < 16)
        return bright[index - 8];
    // The cube counts in base 6 with red as the highest digit: index 196 gives i = 180, digits 5,
    // 0, 0, so RGB 255, 0, 0. The grey ramp runs from 8 at index 232 to 238 at 255.
    if (index < 232) {
        static constexpr int levels[] = {0, 95, 135, 175, 215, 255};
        const int i = index - 16;
        return qRgb(levels[i / 36], levels[(i / 6) % 6], levels[i % 6]);
    }
    const int v = (index - 232) * 10 + 8;
    return qRgb(v, v, v);
}

std::optional<quint32> VarnelXtermTheme::answerColorQuery(int selector, std::optional<int> index) const
{
    auto rgb = [](QRgb color) -> quint32 { return color & 0xFFFFFFu; };
    switch (selector) {
    case 4:
        // Checked here because indexed would answer an out-of-range entry with the foreground
        // instead of no answer.
        if (!index || *index < 0 || *index > 255)
            return std::nullopt;
        return rgb(indexed(*index));
    case 10: case 13: case 15: case 19:
        return rgb(foreground);
    case 11: case 14: case 16:
        return rgb(background);
    case 12: case 18:
        return rgb(cursor);
    case 17:
        return rgb(selection);
    default:
        return std::nullopt;
    }
}

TerminalBrightness VarnelXtermTheme::brightness() const
{
    // Luminance is not linear in the channel value: grey 187 gives about 0.497 and is dark, grey
    // 188 about 0.503 and is light.
    return relativeLuminance(background) < 0.5 ? TerminalBrightness::dark : TerminalBrightness::light;
}

double relativeLuminance(QRgb color)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(color)) + 0.7152 * channel(qGreen(color)) + 0.0722 * channel(qBlue(color));
}

} // namespace varnel::terminal
