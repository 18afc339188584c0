/*
 * Builds a text style from a size, weight and colour.
 */
#include "customer_app/views/customer_palette.h"

#include "ui/theme/varnel_fonts.h"

namespace varnel::customer_app {

CustomerTextStyle customerText(qreal size, int weight, QColor color, qreal lineHeight)
{
    QFont font(ui::VarnelFonts::interfaceFamily());
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(QFont::Weight(weight));
    // Uses the unrounded size: 14 gives -0.14 pixels, 13.5 gives -0.135 although the font itself
    // is 14 pixels.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -size / 100);
    return {font, color, -size / 100, lineHeight};
}

} // namespace varnel::customer_app
