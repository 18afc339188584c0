#pragma once
// A traced morph outline as the clip path of a morphing panel: each piece becomes one closed polygon.

#include "vexa_core/shape/core_liquid_morph_outline.h"

#include <QPainterPath>

namespace varnel::vexa_kit {

struct CoreLiquidMorphOutlineToToolkit {
    static QPainterPath toValue(const vexa_core::CoreLiquidMorphOutline& outline);
};

} // namespace varnel::vexa_kit
