/*
 * Provides the filter's toggle-group style and its size defaults, two shared rows built once and
 * returned by reference.
 */
#include "vexa_core/component/contracts/filter/core_filter_style.h"

#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreFilterStyle, VARNEL_CORE_FILTER_STYLE_FIELDS)

CoreToggleGroupStyle CoreFilterStyle::toggleGroupStyleFor() const
{
    // Merging into an empty record yields a plain value even when the field is unset.
    return CoreToggleGroupStyle{}.merge(toggleGroupStyle);
}

const CoreFilterStyle& CoreFilterStyle::sizeDefaults(CoreComponentSize size)
{
    static const CoreFilterStyle md{};
    // The icon size 14 stands in both the leading icon style and iconSize; changing one leaves the
    // other.
    static const CoreFilterStyle sm{
            .buttonStyle = CoreButtonStyle{.borderRadius = style_rows::radius(6),
                                           .height = 26,
                                           .width = 26,
                                           .leadingIconStyle = CoreIconStyle{.size = 14}},
            .iconSize = 14,
    };
    return size == CoreComponentSize::sm ? sm : md;
}

} // namespace varnel::vexa_core
