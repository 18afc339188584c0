#pragma once
// Terminal colours derived from the application's colour scheme. Only four slots of the scheme are
// read (surface, onSurface, primary, warning), already converted to concrete ARGB; the ANSI colours
// are fixed per dark or light surface, white follows onSurface, and bright colours lean 35 % toward
// onSurface so they stay readable on either surface.

#include "base/enum_text.h"
#include "terminal/session/varnel_xterm_theme.h"

#include <QRgb>

namespace varnel::terminal_app {

using terminal::TerminalBrightness;
using terminal::VarnelXtermTheme;

VARNEL_ENUM(VarnelAnsiColor, black, red, green, yellow, blue, magenta, cyan, white)

struct VarnelPaletteColor {
    VarnelAnsiColor ansi = VarnelAnsiColor::black;
    bool bright = false;
    bool operator==(const VarnelPaletteColor&) const = default;
};

struct TerminalSchemeColors {
    QRgb surface = 0;
    QRgb onSurface = 0;
    QRgb primary = 0;
    QRgb warning = 0;
    bool operator==(const TerminalSchemeColors&) const = default;
};

class VarnelTerminalPalette {
public:
    explicit VarnelTerminalPalette(TerminalSchemeColors scheme) : scheme_(scheme) {}

    QRgb background() const { return scheme_.surface; }
    QRgb foreground() const { return scheme_.onSurface; }
    const TerminalSchemeColors& scheme() const { return scheme_; }
    QRgb resolve(VarnelPaletteColor color) const;

private:
    TerminalSchemeColors scheme_;
};

// The emulator theme of a palette: cursor and foreground onSurface, selection primary at 35 %,
// search hits in warning.
VarnelXtermTheme varnelXtermTheme(const VarnelTerminalPalette& palette);

// Each ARGB channel of `from` moved by `factor` toward `to`.
QRgb lerpArgb(QRgb from, QRgb to, double factor);

} // namespace varnel::terminal_app
