#pragma once
// The Filter: a segmented toggle group whose options are drawn as buttons.

#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/toggle_group/core_toggle_group_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/size/core_component_size.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_FILTER_STYLE_FIELDS(X)                                                               \
    X(buttonStyle, CoreButtonStyle, nested)                                                              \
    X(toggleGroupStyle, CoreToggleGroupStyle, nested)                                                    \
    X(iconSize, double, replace)

struct CoreFilterStyle {
    VARNEL_STYLE_RECORD(CoreFilterStyle, VARNEL_CORE_FILTER_STYLE_FIELDS)

    // Never absent: the filter's own toggle-group style, or an empty one.
    CoreToggleGroupStyle toggleGroupStyleFor() const;

    // Only `sm` has a row of its own (square 26-pixel options with 14-pixel icons); every other size
    // takes the `md` row, which sets nothing.
    static const CoreFilterStyle& sizeDefaults(CoreComponentSize size);
};

} // namespace varnel::vexa_core
