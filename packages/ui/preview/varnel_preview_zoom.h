#pragma once
// How a page laid out at a device's width fits the room a preview has: the scale that makes the
// device width fit (never below a quarter, and above one only when upscaling is allowed) and the
// size the page is laid out at under that scale.
//
// Immutable value.

#include <QSizeF>
#include <QString>
#include <iosfwd>

namespace varnel::ui {

struct VarnelPreviewZoom {
    QSizeF layout;
    double scale = 1;

    // scale = clamp(size.width / deviceWidth, 0.25, allowUpscale ? ∞ : 1) and layout = size / scale,
    // when both sides of `size` and `deviceWidth` are positive and finite; else scale 1 and `size`.
    static VarnelPreviewZoom fit(QSizeF size, bool allowUpscale, double deviceWidth);

    // "VarnelPreviewZoom(layout: Size(w, h), scale: 0.3125)".
    QString toString() const;
    // Exact on both sides and the scale (QSizeF's own comparison is fuzzy and fails on infinity).
    bool operator==(const VarnelPreviewZoom& other) const
    {
        return layout.width() == other.layout.width() && layout.height() == other.layout.height() && scale == other.scale;
    }
};

size_t qHash(const VarnelPreviewZoom& zoom, size_t seed = 0);
void PrintTo(const VarnelPreviewZoom& zoom, std::ostream* out);

} // namespace varnel::ui
