/*
 * Describes a table's look through one field list, which the record below and the define macro in
 * the source file both expand. Adding or removing an entry there changes both together, so the two
 * cannot drift apart.
 */
#pragma once
// A table: cell fills, paddings, the lines under rows, the outer border and the header and body text.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// Each entry is a name, a type and a merge mode. Colours, paddings and widths are taken whole from
// the overriding style, while the two text styles are nested, so an override can change one part
// of the text and keep the rest.
#define VARNEL_CORE_TABLE_STYLE_FIELDS(X)                                                                \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(headerBackgroundColor, CoreColor, replace)                                                         \
    X(headerPadding, CoreEdgeInsets, replace)                                                            \
    X(selectedRowColor, CoreColor, replace)                                                              \
    X(cellPadding, CoreEdgeInsets, replace)                                                              \
    X(dividerColor, CoreColor, replace)                                                                  \
    X(dividerWidth, double, replace)                                                                     \
    X(borderWidth, double, replace)                                                                      \
    X(headerTextStyle, CoreTextStyle, nested)                                                            \
    X(cellTextStyle, CoreTextStyle, nested)

struct CoreTableStyle {
    VARNEL_STYLE_RECORD(CoreTableStyle, VARNEL_CORE_TABLE_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
