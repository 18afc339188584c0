/*
 * Declares the look of tree rows as a macro list that VARNEL_STYLE_RECORD builds into a struct.
 * Colours, padding and measures are plain values, while the two label styles are style records
 * themselves. No size or variant lookup is declared here, so the record carries no defaults of its
 * own choosing by size.
 */
#pragma once
// A tree's rows: fills of the selected and hovered row, padding, height, spacing, the indent per
// depth level and the labels' text.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// The kind word tells how a field merges: `replace` fields are taken whole, `nested` ones are
// merged as styles in their own right.
#define VARNEL_CORE_TREE_STYLE_FIELDS(X)                                                                 \
    X(selectedRowColor, CoreColor, replace)                                                              \
    X(hoverRowColor, CoreColor, replace)                                                                 \
    X(rowPadding, CoreEdgeInsets, replace)                                                               \
    X(rowHeight, double, replace)                                                                        \
    X(rowGap, double, replace)                                                                           \
    X(indent, double, replace)                                                                           \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(selectedLabelStyle, CoreTextStyle, nested)

struct CoreTreeStyle {
    VARNEL_STYLE_RECORD(CoreTreeStyle, VARNEL_CORE_TREE_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
