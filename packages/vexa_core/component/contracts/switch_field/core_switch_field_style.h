#pragma once
// The SwitchField: a settings row with title and description on the left and a toggle on the right.
// A disabled field ignores its title and description styles.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_SWITCH_FIELD_STYLE_FIELDS(X)                                                         \
    X(onColor, CoreColor, replace)                                                                       \
    X(titleStyle, CoreTextStyle, nested)                                                                 \
    X(descriptionStyle, CoreTextStyle, nested)

struct CoreSwitchFieldStyle {
    VARNEL_STYLE_RECORD(CoreSwitchFieldStyle, VARNEL_CORE_SWITCH_FIELD_STYLE_FIELDS)

    // "label-large" at weight 500, in "on-surface" and, for a disabled title, "on-surface-variant".
    static const CoreTextStyle& defaultLabelTextStyle();
    static const CoreTextStyle& defaultDisabledLabelTextStyle();
};

} // namespace varnel::vexa_core
