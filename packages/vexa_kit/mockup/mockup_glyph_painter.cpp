/*
 * Fills the path antialiased and restores the painter afterwards; an empty path still counts as a
 * paint but draws nothing.
 */
#include "vexa_kit/mockup/mockup_glyph_painter.h"

#include <QPainter>

namespace varnel::vexa_kit {

MockupGlyphPainter::MockupGlyphPainter(QQuickItem* parent) : SurfacePainterItem(parent) {}

void MockupGlyphPainter::paint(QPainter* painter)
{
    countPaint();
    if (path_.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path_, color_);
    painter->restore();
}

} // namespace varnel::vexa_kit
