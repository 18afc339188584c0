#pragma once
// The basic slot layout: leading, title, subtitle, content and trailing slots in a padded row. It
// takes no style from its caller and resolves with `defaults()`.

#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_BASIC_STYLE_FIELDS(X)                                                                \
    X(leadingGapStyle, CoreGapStyle, nested)                                                             \
    X(titleGapStyle, CoreGapStyle, nested)                                                               \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(trailingGapStyle, CoreGapStyle, nested)

struct CoreBasicStyle {
    VARNEL_STYLE_RECORD(CoreBasicStyle, VARNEL_CORE_BASIC_STYLE_FIELDS)

    // Gaps of 12 after the leading slot, 2 below the title and 4 inside the trailing slot, and a
    // direction-aware padding of 16 across and 14 down.
    static const CoreBasicStyle& defaults();
};

} // namespace varnel::vexa_core
