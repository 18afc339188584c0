#pragma once
// The label of a form control, greyed out while the control is disabled.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_FORM_LABEL_STYLE_FIELDS(X)                                                           \
    X(textStyle, CoreTextStyle, nested)                                                                  \
    X(markerColor, CoreColor, replace)                                                                   \
    X(disabledColor, CoreColor, replace)

struct CoreFormLabelStyle {
    VARNEL_STYLE_RECORD(CoreFormLabelStyle, VARNEL_CORE_FORM_LABEL_STYLE_FIELDS)

    // The size row: "label-medium" up to `md`, "label-large" above, in "on-surface-variant".
    static const CoreFormLabelStyle& sizeDefaults(CoreComponentSize size);
};

} // namespace varnel::vexa_core
