#pragma once
// A chip: a compact tag with a label, optional leading and trailing content, a counter and a remove
// button, drawn on an outlined container. Its resolver starts from the empty record merged with the
// size row and then the shape row, and merges the caller's style over that; a colour set anywhere in
// that chain replaces the colour the chip computes from its variant, colour and state.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/cast_motion.h"
#include "vexa_core/component/contracts/button/core_button_style.h"
#include "vexa_core/component/contracts/chip/core_chip_shape.h"
#include "vexa_core/component/contracts/chip/core_chip_size.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/icon/core_icon_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

#include <map>

namespace varnel::vexa_core {

#define VARNEL_CORE_CHIP_STYLE_FIELDS(X)                                                                 \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(foregroundColor, CoreColor, replace)                                                               \
    X(borderColor, CoreColor, replace)                                                                   \
    X(borderWidth, double, replace)                                                                      \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(height, double, replace)                                                                           \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(iconStyle, CoreIconStyle, nested)                                                                  \
    X(castMotion, CoreCastMotion, replace)                                                               \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(counterStyle, CoreTextStyle, nested)                                                               \
    X(leadingIconStyle, CoreIconStyle, nested)                                                           \
    X(trailingIconStyle, CoreIconStyle, nested)                                                          \
    X(removeButtonStyle, CoreButtonStyle, nested)                                                        \
    X(surfaceColor, CoreColor, replace)

struct CoreChipStyle {
    VARNEL_STYLE_RECORD(CoreChipStyle, VARNEL_CORE_CHIP_STYLE_FIELDS)

    // Built on first read and shared from then on; every size has a row.
    static const std::map<CoreChipSize, CoreChipStyle>& defaultsBySize();
    // Merged after the size row: `pill` makes every corner fully round, `rounded` adds nothing.
    static const CoreChipStyle& shapeDefaults(CoreChipShape shape);
};

} // namespace varnel::vexa_core
