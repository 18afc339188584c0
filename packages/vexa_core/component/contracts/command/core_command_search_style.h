/*
 * Declares the trigger's style as one field list that the record below and the definition in the
 * .cpp both expand. The list has no colour of its own and no entry for the key hint, and the
 * record carries no default tables.
 */
#pragma once
// The button-like trigger that opens the command palette: a leading icon, a placeholder label and a
// key hint.

#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// `nested` marks fields that are styles themselves; `replace` marks plain values taken whole. A
// field added here reaches both expansions.
#define VARNEL_CORE_COMMAND_SEARCH_STYLE_FIELDS(X)                                                       \
    X(height, double, replace)                                                                           \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(labelStyle, CoreTextStyle, nested)

struct CoreCommandSearchStyle {
    VARNEL_STYLE_RECORD(CoreCommandSearchStyle, VARNEL_CORE_COMMAND_SEARCH_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
