/*
 * Gives the abstract delegate its destructor in one translation unit.
 */
#include "vexa_kit/locale/localizations_delegate.h"

namespace varnel::vexa_kit {

LocalizationsDelegate::~LocalizationsDelegate() = default;

} // namespace varnel::vexa_kit
