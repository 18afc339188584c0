/*
 * Takes the look's typeface from the shared interface font and derives translucent variants of a
 * colour by replacing its alpha.
 */
#include "renewal_app/theme/renewal_look.h"

#include "ui/theme/varnel_fonts.h"

namespace varnel::renewal_app {

QString RenewalLook::fontFamily()
{
    return ui::VarnelFonts::interfaceFamily();
}

QColor RenewalLook::withOpacity(const QColor& color, double opacity)
{
    QColor result = color;
    result.setAlphaF(float(opacity));
    return result;
}

} // namespace varnel::renewal_app
