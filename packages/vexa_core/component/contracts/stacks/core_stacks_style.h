#pragma once
// Stacked children: where the non-positioned ones sit, how they are sized and how overflow is
// clipped. The stacks view builds this record from its own parameters as the last entry of its chain.

#include "vexa_core/component/contracts/layout/core_alignment.h"
#include "vexa_core/component/contracts/layout/core_clip_behavior.h"
#include "vexa_core/component/contracts/layout/core_stack_fit.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_core {

#define VARNEL_CORE_STACKS_STYLE_FIELDS(X)                                                               \
    X(alignment, CoreAlignment, replace)                                                                 \
    X(fit, CoreStackFit, replace)                                                                        \
    X(clipBehavior, CoreClipBehavior, replace)

struct CoreStacksStyle {
    VARNEL_STYLE_RECORD(CoreStacksStyle, VARNEL_CORE_STACKS_STYLE_FIELDS)
};

} // namespace varnel::vexa_core
