#pragma once
// The pressable primitive under every button-like component: its focus ring, press scale and offset,
// and how much a disabled clickable is dimmed. Components that draw their own disabled look pass
// `disabledOpacity` 1.0.

#include "vexa_core/component/contracts/focus_outline/core_focus_outline_style.h"
#include "vexa_core/component/contracts/layout/core_offset.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"

#include <chrono>

namespace varnel::vexa_core {

#define VARNEL_CORE_CLICKABLE_STYLE_FIELDS(X)                                                            \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(focusOutlineStyle, CoreFocusOutlineStyle, nested)                                                  \
    X(pressedScale, double, replace)                                                                     \
    X(pressedOffset, CoreOffset, replace)                                                                \
    X(disabledOpacity, double, replace)                                                                  \
    X(pressDuration, std::chrono::microseconds, replace)

struct CoreClickableStyle {
    VARNEL_STYLE_RECORD(CoreClickableStyle, VARNEL_CORE_CLICKABLE_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
