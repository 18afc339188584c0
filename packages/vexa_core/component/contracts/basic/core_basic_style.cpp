/*
 * Builds the basic layout's single default record on the first call and shares it afterwards. Each
 * of its four fields is given a value, so a new field needs one here.
 */
#include "vexa_core/component/contracts/basic/core_basic_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreBasicStyle, VARNEL_CORE_BASIC_STYLE_FIELDS)

const CoreBasicStyle& CoreBasicStyle::defaults()
{
    static const CoreBasicStyle record{
            .leadingGapStyle = CoreGapStyle{.size = 12},
            .titleGapStyle = CoreGapStyle{.size = 2},
            .padding = CoreEdgeInsets::directional(16, 14, 16, 14),
            .trailingGapStyle = CoreGapStyle{.size = 4},
    };
    return record;
}

} // namespace varnel::vexa_core
