/*
 * Offers the kit's constant text tables to a LocalizationsScope as one resource type.
 */
#include "vexa_kit/locale/vexa_localizations_delegate.h"

#include "vexa_kit/locale/vexa_localizations.h"

namespace varnel::vexa_kit {

QString VexaLocalizationsDelegate::type() const
{
    return VexaLocalizations::resourceType();
}

bool VexaLocalizationsDelegate::isSupported(const QLocale&) const
{
    return true;
}

QVariant VexaLocalizationsDelegate::load(const QLocale& locale) const
{
    // Stores the address, not a copy; readers must ask for this same pointer type.
    return QVariant::fromValue(&VexaLocalizations::forLocale(locale));
}

bool VexaLocalizationsDelegate::shouldReload(const LocalizationsDelegate&) const
{
    return false;
}

} // namespace varnel::vexa_kit
