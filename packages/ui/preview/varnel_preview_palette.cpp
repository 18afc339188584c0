/*
 * Fixed tables that give each palette its caption and seed colour, and list the palettes for code
 * that walks them all.
 */
#include "ui/preview/varnel_preview_palette.h"

#include <QList>

namespace varnel::ui {

QString caption(VarnelPreviewPalette palette)
{
    switch (palette) {
    case VarnelPreviewPalette::blue: return QStringLiteral("Blue");
    case VarnelPreviewPalette::orange: return QStringLiteral("Orange");
    case VarnelPreviewPalette::violet: return QStringLiteral("Violet");
    case VarnelPreviewPalette::green: return QStringLiteral("Green");
    case VarnelPreviewPalette::yellow: return QStringLiteral("Yellow");
    }
    return {};
}

// A value outside the enum gives 0, which is fully transparent and so differs from every real
// seed.
quint32 seed(VarnelPreviewPalette palette)
{
    switch (palette) {
    case VarnelPreviewPalette::blue: return 0xFF5F9DFF;
    case VarnelPreviewPalette::orange: return 0xFFFF8134;
    case VarnelPreviewPalette::violet: return 0xFF9D8CFF;
    case VarnelPreviewPalette::green: return 0xFF23BA7D;
    case VarnelPreviewPalette::yellow: return 0xFFE09F00;
    }
    return 0;
}

const QList<VarnelPreviewPalette>& allPalettes()
{
    // Built once, on the first call, so the returned reference stays good for later callers. A new
    // palette has to be added here as well as to both switches above.
    static const QList<VarnelPreviewPalette> all{VarnelPreviewPalette::blue, VarnelPreviewPalette::orange, VarnelPreviewPalette::violet,
                                                 VarnelPreviewPalette::green, VarnelPreviewPalette::yellow};
    return all;
}

} // namespace varnel::ui
