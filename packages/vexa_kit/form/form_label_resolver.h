#pragma once
// The text style of a form control's label for its size, greyed while the control is disabled.

#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/form_label/core_form_label_style.h"
#include "vexa_core/size/core_component_size.h"

#include <optional>

namespace varnel::vexa_kit {

struct ResolvedFormLabel {
    ToolkitTextStyle textStyle;

    bool operator==(const ResolvedFormLabel&) const = default;
};

ResolvedFormLabel resolveFormLabel(const ThemeData& theme, bool enabled,
                                   const std::optional<vexa_core::CoreFormLabelStyle>& style,
                                   vexa_core::CoreComponentSize size);

} // namespace varnel::vexa_kit
