#pragma once
// The tones of the categorical palette: one row of nine colours (one per category colour) each.

#include "base/enum_text.h"

#include <QString>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreCategoryTone, lightFill, lightContainer, lightOnContainer, darkFill, darkContainer, darkOnContainer,
            darkOutline, hcLightFill, hcLightOnContainer, hcDarkFill, hcDarkContainer, hcDarkOnContainer,
            hcDarkOutline)

// "light-fill", "hc-dark-on-container", …
QString kebabName(CoreCategoryTone tone);

} // namespace varnel::vexa_core
