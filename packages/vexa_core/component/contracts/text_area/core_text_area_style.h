/*
 * Declares the text area's style record from one field list, together with access to the defaults
 * for each component size. The size rows fill only part of the fields, so a size default is a base
 * for other styles to merge over and not a complete look.
 */
#pragma once
// The multi-line TextArea. Its `textStyle` replaces the size row's rather than merging with it.

#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

// The designated initialisers in the source file name fields in this order, which C++20 requires,
// so moving an entry can break them. The main text style is replaced whole, and an override that
// sets only a colour therefore loses the row's text role; the supporting text style is nested and
// keeps it.
#define VARNEL_CORE_TEXT_AREA_STYLE_FIELDS(X)                                                            \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(minHeight, double, replace)                                                                        \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(labelGapStyle, CoreGapStyle, nested)                                                               \
    X(supportingGapStyle, CoreGapStyle, nested)                                                          \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(textStyle, CoreTextStyle, replace)                                                                 \
    X(supportingStyle, CoreTextStyle, nested)

struct CoreTextAreaStyle {
    VARNEL_STYLE_RECORD(CoreTextAreaStyle, VARNEL_CORE_TEXT_AREA_STYLE_FIELDS)

    static const CoreTextAreaStyle& sizeDefaults(CoreComponentSize size);
};

} // namespace varnel::vexa_core
