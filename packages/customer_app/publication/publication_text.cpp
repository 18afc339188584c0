/*
 * Builds a complete text style from a few options, setting the spacing both in the font and beside
 * it.
 */
#include "customer_app/publication/publication_text.h"

#include "ui/theme/varnel_fonts.h"

namespace varnel::customer_app {

CustomerTextStyle publicationText(const PublicationTextOptions& options)
{
    // Size 20 gives -0.4 and size 14 gives -0.14; mono gives 0.
    const qreal spacing = options.mono ? 0 : -options.size * (options.size >= 20 ? 0.02 : 0.01);
    QFont font(options.mono ? ui::VarnelFonts::monoFamily() : ui::VarnelFonts::interfaceFamily());
    // Qt needs a pixel size above zero, so 0.3 becomes 1.
    font.setPixelSize(qMax(1, qRound(options.size)));
    font.setWeight(QFont::Weight(options.weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return {font, options.color, spacing, options.lineHeight};
}

} // namespace varnel::customer_app
