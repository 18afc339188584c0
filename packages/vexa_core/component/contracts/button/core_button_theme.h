#pragma once
// App-wide button styling: `base` applies to every button under the theme, the variant's style after
// it. Compared by value; maps compare by their entries, not their identity.

#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/button/core_button_variant.h"
#include "vexa_core/component/core_style.h"

#include <QMap>

namespace varnel::vexa_core {

using CoreButtonVariantStyles = QMap<CoreButtonVariant, CoreButtonStyle>;

#define VARNEL_CORE_BUTTON_THEME_FIELDS(X)                                                               \
    X(base, CoreButtonStyle, required)                                                                   \
    X(variants, CoreButtonVariantStyles, required)

struct CoreButtonTheme {
    VARNEL_VALUE_RECORD(CoreButtonTheme, VARNEL_CORE_BUTTON_THEME_FIELDS)
};

} // namespace varnel::vexa_core
