#pragma once
// A settings row's texts and its toggle's track colours, from the caller's `CoreSwitchFieldStyle`.
// A disabled row takes the kit's default texts and drops the caller's.

#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/switch_field/core_switch_field_style.h"
#include "vexa_core/component/contracts/toggle/core_toggle_style.h"
#include "vexa_core/size/core_component_size.h"

#include <optional>

namespace varnel::vexa_kit {

struct ResolvedSwitchField {
    vexa_core::CoreComponentSize toggleSize = vexa_core::CoreComponentSize::lg;
    double toggleGap = 12;
    double textGap = 2;
    double disabledOpacity = 1;
    double minHeight = 0;
    ToolkitTextStyle titleStyle;
    ToolkitTextStyle descriptionStyle;
    // The toggle's style: only its two track colours, every size from the toggle's own row.
    vexa_core::CoreToggleStyle toggleStyle;

    bool operator==(const ResolvedSwitchField&) const = default;
};

ResolvedSwitchField resolveSwitchField(const ThemeData& theme, bool enabled,
                                       const std::optional<vexa_core::CoreSwitchFieldStyle>& style);

} // namespace varnel::vexa_kit
