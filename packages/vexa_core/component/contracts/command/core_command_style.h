/*
 * Declares the palette's measures and text styles as one field list, which the record below and
 * the definition in the .cpp both expand, so the two cannot drift apart. The fields follow the
 * palette from its outer frame through the search row and the list to the footer, with the text
 * styles of a row at the end. The border is the one part given a colour here, and group headings
 * and the footer get padding but no text style.
 */
#pragma once
// The command palette: its surface, search row, results list with group headings and rows, and the
// key-hint footer. `maxWidth` and `listMaxHeight` may be infinite; the list's maximum applies while
// any group is shown.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// Entry order matters to callers that use designated initialisers: the three item text styles come
// after `footerPadding`, apart from the other item fields. `replace` swaps a value whole, so a
// style that sets `boxShadow` must list every layer it wants, while `nested` fields are styles in
// their own right. The search row has a set height, but list entries have only a minimum.
#define VARNEL_CORE_COMMAND_STYLE_FIELDS(X)                                                              \
    X(borderColor, CoreColor, replace)                                                                   \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(borderWidth, double, replace)                                                                      \
    X(boxShadow, CoreShadowLayers, replace)                                                              \
    X(minWidth, double, replace)                                                                         \
    X(maxWidth, double, replace)                                                                         \
    X(inputPadding, CoreEdgeInsets, replace)                                                             \
    X(inputGapStyle, CoreGapStyle, nested)                                                               \
    X(inputIconStyle, CoreIconStyle, nested)                                                             \
    X(inputHeight, double, replace)                                                                      \
    X(inputChipPadding, CoreEdgeInsets, replace)                                                         \
    X(listPadding, CoreEdgeInsets, replace)                                                              \
    X(listMinHeight, double, replace)                                                                    \
    X(listMaxHeight, double, replace)                                                                    \
    X(groupLabelPadding, CoreEdgeInsets, replace)                                                        \
    X(itemPadding, CoreEdgeInsets, replace)                                                              \
    X(itemMinHeight, double, replace)                                                                    \
    X(itemGapStyle, CoreGapStyle, nested)                                                                \
    X(itemIconStyle, CoreIconStyle, nested)                                                              \
    X(footerPadding, CoreEdgeInsets, replace)                                                            \
    X(itemLabelStyle, CoreTextStyle, nested)                                                             \
    X(itemDescriptionStyle, CoreTextStyle, nested)                                                       \
    X(itemDetailStyle, CoreTextStyle, nested)

// Carries no default tables, unlike the chip's style, so the values for each size and presentation
// have to come from the styles the view merges.
struct CoreCommandStyle {
    VARNEL_STYLE_RECORD(CoreCommandStyle, VARNEL_CORE_COMMAND_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
