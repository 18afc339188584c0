#pragma once
// A page header; callers set only its title's text style.

#include "vexa_core/component/core_style.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_PAGE_HEADER_STYLE_FIELDS(X) X(titleStyle, CoreTextStyle, nested)

struct CorePageHeaderStyle {
    VARNEL_STYLE_RECORD(CorePageHeaderStyle, VARNEL_CORE_PAGE_HEADER_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
