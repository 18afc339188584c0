/*
 * Sets where an app card's menu opens and its least sizes, by writing into the options and style
 * its caller passes in and returning the trigger with the menu's own alignment point.
 */
#include "customer_app/projects/customer_project_menu_host.h"

namespace varnel::customer_app {

CustomerMenuHost::Placement CustomerProjectMenuHost::place(QQuickItem* trigger, vexa_kit::PopoverShowOptions& options,
                                                           vexa_core::CoreMenuStyle& style)
{
    options.anchorAlignment = QPointF(1, 1);
    options.offset = QPointF(0, 4);
    // Starting from the caller's style, if there is one, keeps its other values.
    vexa_core::CorePopupStyle popup = style.popupStyle.value_or(vexa_core::CorePopupStyle{});
    popup.minWidth = minimumWidth;
    style.popupStyle = popup;
    vexa_core::CoreMenuItemStyle item = style.itemStyle.value_or(vexa_core::CoreMenuItemStyle{});
    item.height = rowHeight;
    style.itemStyle = item;
    return {trigger, QPointF(1, -1)};
}

} // namespace varnel::customer_app
