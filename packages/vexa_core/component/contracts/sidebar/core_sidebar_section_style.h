/*
 * Declares a style record whose only field is a nested label text style.
 */
#pragma once
// A sidebar section heading.

#include "vexa_core/component/core_style.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// The record and its definition both expand this list, so a field is added here once.
#define VARNEL_CORE_SIDEBAR_SECTION_STYLE_FIELDS(X) X(labelStyle, CoreTextStyle, nested)

struct CoreSidebarSectionStyle {
    VARNEL_STYLE_RECORD(CoreSidebarSectionStyle, VARNEL_CORE_SIDEBAR_SECTION_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
