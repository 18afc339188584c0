#pragma once
// The style of a resizable split. It has no fields: the split draws with fixed values, and every
// two records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_RESIZABLE_STYLE_FIELDS(X)

struct CoreResizableStyle {
    VARNEL_STYLE_RECORD(CoreResizableStyle, VARNEL_CORE_RESIZABLE_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
