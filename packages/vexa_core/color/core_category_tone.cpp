/*
 * Turns a tone's enum name into kebab case by hyphenating before each capital: hcDarkFill becomes
 * "hc-dark-fill".
 */
#include "vexa_core/color/core_category_tone.h"

namespace varnel::vexa_core {

QString kebabName(CoreCategoryTone tone)
{
    QString kebab;
    for (const QChar c : enumName(tone)) {
        if (c.isUpper())
            kebab += QLatin1Char('-') + c.toLower();
        else
            kebab += c;
    }
    return kebab;
}

} // namespace varnel::vexa_core
