#pragma once
// A popup anchored to a trigger: the panel's style, how far it stands off the anchor along the
// placement's axis, and how the trigger sizes itself.

#include "vexa_core/component/contracts/popover/core_popover_trigger_sizing.h"
#include "vexa_core/component/contracts/popup/core_popup_style.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_POPOVER_STYLE_FIELDS(X)                                                              \
    X(popupStyle, CorePopupStyle, nested)                                                                \
    X(offset, double, replace)                                                                           \
    X(triggerSizing, CorePopoverTriggerSizing, replace)

struct CorePopoverStyle {
    VARNEL_STYLE_RECORD(CorePopoverStyle, VARNEL_CORE_POPOVER_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
