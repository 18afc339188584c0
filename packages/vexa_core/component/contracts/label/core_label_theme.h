#pragma once
// The component theme's entry for labels. It has no fields, so all label themes are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_LABEL_THEME_FIELDS(X)

struct CoreLabelTheme {
    VARNEL_VALUE_RECORD(CoreLabelTheme, VARNEL_CORE_LABEL_THEME_FIELDS)
};

} // namespace varnel::vexa_core
