/*
 * Provides the toggle group's two size rows, each built once and returned by reference. The `sm`
 * row sets shape, padding and text, while `md` sets the item height alone.
 */
#include "vexa_core/component/contracts/toggle_group/core_toggle_group_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreToggleGroupStyle, VARNEL_CORE_TOGGLE_GROUP_STYLE_FIELDS)

const CoreToggleGroupStyle& CoreToggleGroupStyle::sizeDefaults(CoreComponentSize size)
{
    static const CoreToggleGroupStyle md{.itemHeight = 32};
    // Items of 26 with 3 of padding above and below come to 32, the height of a single `md` item.
    static const CoreToggleGroupStyle sm{
            .borderRadius = CoreBorderRadius{8, 8, 8, 8},
            .padding = CoreEdgeInsets(3, 3, 3, 3),
            .itemPadding = CoreEdgeInsets(),
            .itemHeight = 26,
            .labelStyle = CoreTextStyle{.role = CoreTextStyleToken::labelMedium},
            .selectedLabelStyle = CoreTextStyle{.role = CoreTextStyleToken::labelMedium},
            .disabledLabelStyle = CoreTextStyle{.role = CoreTextStyleToken::labelMedium},
    };
    return size == CoreComponentSize::sm ? sm : md;
}

} // namespace varnel::vexa_core
