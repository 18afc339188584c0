#pragma once
// The Select: a text-field trigger with an indicator icon, opening a menu of options. The derived
// styles put the select's fixed looks under the caller's trigger style, so a set field always wins.

#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/contracts/menu/core_menu_item_style.h"
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_SELECT_STYLE_FIELDS(X)                                                               \
    X(triggerStyle, CoreTextFieldStyle, nested)                                                          \
    X(iconStyle, CoreIconStyle, nested)

struct CoreSelectStyle {
    VARNEL_STYLE_RECORD(CoreSelectStyle, VARNEL_CORE_SELECT_STYLE_FIELDS)

    // A press-only state layer (hover and focus 0, pressed 0.12), "on-surface" value text and
    // "placeholder" placeholder text, then `triggerStyle`.
    CoreTextFieldStyle effectiveTriggerStyle() const;
    // The same state layer, then `triggerStyle`; the disabled look owns the text colours.
    CoreTextFieldStyle effectiveDisabledTriggerStyle() const;
    // Rows with a radius of 6 and an "on-surface" check mark.
    CoreMenuItemStyle effectiveOptionStyle() const;
};

} // namespace varnel::vexa_core
