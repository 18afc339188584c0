/*
 * Hashes a theme option for Qt containers and prints it as readable text. Printing includes
 * `enabled`, which equality ignores, so equal options can print differently.
 */
#include "vexa_core/component/contracts/theme_controller/core_theme_option.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

size_t qHash(const CoreThemeOption& option, size_t seed)
{
    // Whether a surface colour is present is hashed on its own, so none stays distinct from a
    // colour whose hash is 0.
    return qHashMulti(seed, option.label, option.primaryColor, option.surfaceColor.has_value(),
                      option.surfaceColor ? qHash(*option.surfaceColor) : size_t(0));
}

void PrintTo(const CoreThemeOption& option, std::ostream* out)
{
    *out << "CoreThemeOption(label: " << option.label.toStdString()
         << ", primaryColor: " << option.primaryColor.toString().toStdString()
         << ", surfaceColor: " << (option.surfaceColor ? option.surfaceColor->toString().toStdString() : "null")
         << ", enabled: " << (option.enabled ? "true" : "false") << ")";
}

} // namespace varnel::vexa_core
