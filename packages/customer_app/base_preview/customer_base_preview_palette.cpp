/*
 * Builds the text font for the sample's QML from a pixel size, a weight and an optional tracking.
 */
#include "customer_app/base_preview/customer_base_preview_palette.h"

#include "ui/theme/varnel_fonts.h"

namespace varnel::customer_app {

QFont CustomerBasePreviewPalette::font(qreal size, int weight, const QVariant& tracking)
{
    QFont font(ui::VarnelFonts::interfaceFamily());
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(QFont::Weight(weight));
    // Without tracking, size 20 gives -0.2 pixels; an explicit 0 stays 0.
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking.isValid() && !tracking.isNull() ? tracking.toDouble() : -size / 100);
    return font;
}

} // namespace varnel::customer_app
