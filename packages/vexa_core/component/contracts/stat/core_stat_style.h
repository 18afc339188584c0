#pragma once
// The stat tile: a label, a value with its unit, and a caption, drawn on an outlined container.
// Text and spacing come from the size row, fill and border from the variant's row.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/contracts/stat/core_stat_variant.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_component_size.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/typography/core_text_style.h"

#include <map>

namespace varnel::vexa_core {

#define VARNEL_CORE_STAT_STYLE_FIELDS(X)                                                                 \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(borderColor, CoreColor, replace)                                                                   \
    X(borderWidth, double, replace)                                                                      \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(gapStyle, CoreGapStyle, nested)                                                                    \
    X(valueGapStyle, CoreGapStyle, nested)                                                               \
    X(labelColor, CoreColor, replace)                                                                    \
    X(valueColor, CoreColor, replace)                                                                    \
    X(unitColor, CoreColor, replace)                                                                     \
    X(captionColor, CoreColor, replace)                                                                  \
    X(labelStyle, CoreTextStyle, nested)                                                                 \
    X(valueStyle, CoreTextStyle, nested)                                                                 \
    X(unitStyle, CoreTextStyle, nested)                                                                  \
    X(trendStyle, CoreTextStyle, nested)                                                                 \
    X(captionStyle, CoreTextStyle, nested)

struct CoreStatStyle {
    VARNEL_STYLE_RECORD(CoreStatStyle, VARNEL_CORE_STAT_STYLE_FIELDS)

    // Rows for `md` and `sm` only, built on first read; other sizes pick theirs with `resolveSizeRow`.
    static const std::map<CoreComponentSize, CoreStatStyle>& defaultsBySize();
    // "title-medium" at weight 500, the unit of the `md` row; built on first read.
    static const CoreTextStyle& defaultUnitTextStyle();
    // Fill, border colour and border width.
    static const CoreStatStyle& variantDefaults(CoreStatVariant variant);
};

} // namespace varnel::vexa_core
