#pragma once
// Design-core text styles become the toolkit's at build time: role styles come from the theme's
// typography, em spacing becomes pixels, pixel line heights become multiples, and every family gets
// the kit's packaged fallbacks.

#include "vexa_core/typography/core_text_style.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <optional>

namespace varnel::vexa_kit {

struct CoreTextStyleToToolkit {
    static ToolkitTextStyle toValue(const vexa_core::CoreTextStyle& style, const ThemeData& theme,
                                    const std::optional<QColor>& color = std::nullopt);
    // One of 100, 200 … 900; any other integer is 400; unset stays unset.
    static std::optional<int> fontWeightFromInt(const std::optional<int>& weight);
};

struct CoreFontWeightExt {
    // As fontWeightFromInt, for a weight that is always there.
    static int weight(int weight);
};

} // namespace varnel::vexa_kit
