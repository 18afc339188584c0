#pragma once
// The ThemeController's look for one size. Unlike other style records every field is always present:
// merging takes the other's sizes, spacing and radius and merges the label and gap styles.

#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/theme_controller/core_theme_controller_size.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_THEME_CONTROLLER_STYLE_FIELDS(X)                                                     \
    X(outerSize, double, required)                                                                       \
    X(swatchSize, double, required)                                                                      \
    X(spacing, double, required)                                                                         \
    X(borderRadius, CoreBorderRadius, required)                                                          \
    X(labelStyle, CoreTextStyle, requiredNested)                                                         \
    X(gapStyle, CoreGapStyle, requiredNested)

struct CoreThemeControllerStyle {
    VARNEL_STYLE_RECORD_WITHOUT_COPY(CoreThemeControllerStyle, VARNEL_CORE_THEME_CONTROLLER_STYLE_FIELDS)

    // The row a ThemeController's chain starts from.
    static const CoreThemeControllerStyle& sizeDefaults(CoreThemeControllerSize size);
};

} // namespace varnel::vexa_core
