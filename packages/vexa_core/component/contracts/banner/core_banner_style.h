/*
 * Declares what a banner's style can set, as one field list that is expanded here into the record
 * and in the source file into its definitions. The record carries no default rows of its own.
 */
#pragma once
// A full-width strip with a message and actions. The variant and emphasis give the default fill.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gap/core_gap_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"

namespace varnel::vexa_core {

// Each entry gives name, type and merge rule. Only the gap is `nested`, being a style record
// itself; the other fields are replaced as whole values, so padding cannot be overridden one side
// at a time.
#define VARNEL_CORE_BANNER_STYLE_FIELDS(X)                                                               \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(borderWidth, double, replace)                                                                      \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(minHeight, double, replace)                                                                        \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(gapStyle, CoreGapStyle, nested)

struct CoreBannerStyle {
    VARNEL_STYLE_RECORD(CoreBannerStyle, VARNEL_CORE_BANNER_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
