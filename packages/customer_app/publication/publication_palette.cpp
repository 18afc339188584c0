/*
 * Hands QML the font and letter spacing from publicationText, so both follow one rule.
 */
#include "customer_app/publication/publication_palette.h"

#include "customer_app/publication/publication_text.h"

namespace varnel::customer_app {

QFont PublicationPalette::font(qreal size, int weight, bool mono)
{
    return publicationText({.size = size, .weight = weight, .mono = mono}).font;
}

qreal PublicationPalette::letterSpacing(qreal size, bool mono)
{
    // Weight is left at its default because spacing depends on size and mono alone.
    return publicationText({.size = size, .mono = mono}).letterSpacing;
}

} // namespace varnel::customer_app
