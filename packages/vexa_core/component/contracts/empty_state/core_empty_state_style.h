#pragma once
// The empty state: an icon in a tinted circle, a title, a description and an optional action,
// stacked in a padded block. Sizes and text come from the variant's row, icon colours from the tone's.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/empty_state/core_empty_state_tone.h"
#include "vexa_core/component/contracts/empty_state/core_empty_state_variant.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_EMPTY_STATE_STYLE_FIELDS(X)                                                          \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(minHeight, double, replace)                                                                        \
    X(maxWidth, double, replace)                                                                         \
    X(iconGapStyle, CoreGapStyle, nested)                                                                \
    X(titleGapStyle, CoreGapStyle, nested)                                                               \
    X(actionGapStyle, CoreGapStyle, nested)                                                              \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(iconContainerSize, double, replace)                                                                \
    X(iconBackgroundColor, CoreColor, replace)                                                           \
    X(iconBorderRadius, CoreBorderRadius, replace)                                                       \
    X(titleStyle, CoreTextStyle, nested)                                                                 \
    X(descriptionStyle, CoreTextStyle, nested)

struct CoreEmptyStateStyle {
    VARNEL_STYLE_RECORD(CoreEmptyStateStyle, VARNEL_CORE_EMPTY_STATE_STYLE_FIELDS)

    // Padding, least height, icon size, circle size, the three gaps and the two text styles.
    static const CoreEmptyStateStyle& variantDefaults(CoreEmptyStateVariant variant);
    // The icon's colour and the circle's colour.
    static const CoreEmptyStateStyle& toneDefaults(CoreEmptyStateTone tone);
};

} // namespace varnel::vexa_core
