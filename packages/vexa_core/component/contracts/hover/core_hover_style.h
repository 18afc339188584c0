#pragma once
// How long the pointer must stay before hover is reported, and how long after it leaves before the
// end of hover is reported.

#include "vexa_core/component/core_style.h"

#include <chrono>

namespace varnel::vexa_core {

#define VARNEL_CORE_HOVER_STYLE_FIELDS(X)                                                                \
    X(enterDelay, std::chrono::microseconds, replace)                                                    \
    X(exitDelay, std::chrono::microseconds, replace)

struct CoreHoverStyle {
    VARNEL_STYLE_RECORD(CoreHoverStyle, VARNEL_CORE_HOVER_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
