#pragma once
// The tooltip's style. It has no fields: the tooltip view draws with its own constants, and every
// two records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_TOOLTIP_STYLE_FIELDS(X)

struct CoreTooltipStyle {
    VARNEL_STYLE_RECORD(CoreTooltipStyle, VARNEL_CORE_TOOLTIP_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
