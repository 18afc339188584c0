#pragma once
// One line of a step list: a status icon beside a title and a note, coloured by the step's status.

#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/contracts/step_item/core_step_status.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_STEP_ITEM_STYLE_FIELDS(X)                                                            \
    X(minHeight, double, replace)                                                                        \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(titleStyle, CoreTextStyle, nested)                                                                 \
    X(noteStyle, CoreTextStyle, nested)

struct CoreStepItemStyle {
    VARNEL_STYLE_RECORD(CoreStepItemStyle, VARNEL_CORE_STEP_ITEM_STYLE_FIELDS)

    // The colours of the icon, the title and the note for a status.
    static const CoreStepItemStyle& statusDefaults(CoreStepStatus status);
};

} // namespace varnel::vexa_core
