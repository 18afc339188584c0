#pragma once
// The 23 colours a terminal is drawn and queried with, in the emulator's order: cursor, selection,
// foreground, background, eight normal and eight bright colours, and the three search-hit colours.
// Colours are ARGB. Sessions use the component default until a view applies the application palette.

#include <QRgb>
#include <QString>
#include <array>
#include <optional>

namespace varnel::terminal {

enum class TerminalBrightness { light, dark };

struct VarnelXtermTheme {
    QRgb cursor = 0;
    QRgb selection = 0;
    QRgb foreground = 0;
    QRgb background = 0;
    std::array<QRgb, 8> normal{};
    std::array<QRgb, 8> bright{};
    QRgb searchHitBackground = 0;
    QRgb searchHitBackgroundCurrent = 0;
    QRgb searchHitForeground = 0;

    static VarnelXtermTheme componentDefault();

    // The colour of palette entry 0..255: the theme's 16, then the 6×6×6 cube and the grey ramp.
    QRgb indexed(int index) const;
    // The 24-bit RGB answer to a child's colour query (OSC 4 with an index, OSC 10 to 19), or none
    // for a selector without a colour.
    std::optional<quint32> answerColorQuery(int selector, std::optional<int> index) const;
    // Dark when the background's relative luminance is below 0.5.
    TerminalBrightness brightness() const;

    bool operator==(const VarnelXtermTheme&) const = default;
};

// WCAG 2 relative luminance of the colour's RGB (alpha ignored).
double relativeLuminance(QRgb color);

} // namespace varnel::terminal
