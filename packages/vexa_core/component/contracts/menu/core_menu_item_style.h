/*
 * Declares the record for a menu entry's look from a single field list. The list gives each field
 * its name, its type and the way it merges, and the record macro turns it into the struct. The
 * menu style nests this record as its entry style.
 */
#pragma once
// The look of one menu entry. `markIconStyle`'s size is also the width kept free for check and radio
// marks; `pressedBackgroundColor` falls back to `hoverBackgroundColor`, and the tone sets the default
// foreground (and, for `critical`, the hover fill).

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// A `nested` field merges field by field, while a `replace` field is taken whole. An override that
// sets only the weight in `labelStyle` keeps the other label values, but one that sets `padding`
// replaces all four sides. Each line except the last must end in a backslash, and a line comment
// inside the list would swallow the entries after it.
#define VARNEL_CORE_MENU_ITEM_STYLE_FIELDS(X)                                                            \
    X(height, double, replace)                                                                           \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(lineGapStyle, CoreGapStyle, nested)                                                                \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(markIconStyle, CoreIconStyle, nested)                                                              \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(descriptionStyle, CoreTextStyle, nested)                                                           \
    X(trailingStyle, CoreTextStyle, nested)                                                              \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(foregroundColor, CoreColor, replace)                                                               \
    X(selectedBackgroundColor, CoreColor, replace)                                                       \
    X(selectedForegroundColor, CoreColor, replace)                                                       \
    X(hoverBackgroundColor, CoreColor, replace)                                                          \
    X(pressedBackgroundColor, CoreColor, replace)

// The members come from the list above, so a field is added or removed there and not in the struct
// body.
struct CoreMenuItemStyle {
    VARNEL_STYLE_RECORD(CoreMenuItemStyle, VARNEL_CORE_MENU_ITEM_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
