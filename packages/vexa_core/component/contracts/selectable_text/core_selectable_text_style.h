#pragma once
// Text the reader can select; only its text style is set by callers.

#include "vexa_core/component/core_style.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_SELECTABLE_TEXT_STYLE_FIELDS(X) X(textStyle, CoreTextStyle, nested)

struct CoreSelectableTextStyle {
    VARNEL_STYLE_RECORD(CoreSelectableTextStyle, VARNEL_CORE_SELECTABLE_TEXT_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
