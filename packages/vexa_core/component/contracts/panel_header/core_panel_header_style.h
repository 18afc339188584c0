#pragma once
// The style of a panel header. It has no fields: the header draws with fixed values, and every two
// records are equal.

#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_PANEL_HEADER_STYLE_FIELDS(X)

struct CorePanelHeaderStyle {
    VARNEL_STYLE_RECORD(CorePanelHeaderStyle, VARNEL_CORE_PANEL_HEADER_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
