/*
 * Computes the menu's corner from the trigger's place in the window, then passes it to the popover
 * as an offset from this item. Inverting is turned off and the margins are emptied, so the
 * computed position is the one requested.
 */
#include "customer_app/conversations/customer_conversation_menu_host.h"

#include <QQuickWindow>
#include <algorithm>

namespace varnel::customer_app {

QPointF conversationMenuPosition(const QRectF& trigger, const QSizeF& overlay)
{
    using Host = CustomerConversationMenuHost;
    // A trigger ending at 200 gives 200 + 8 - 180 = 28; one ending at 100 gives -72, raised to 0.
    // The inner max keeps the upper bound from dropping below 0 in a narrow overlay, which
    // std::clamp does not allow.
    const qreal left = std::clamp(trigger.right() + 8 - Host::menuWidth, 0.0, std::max(0.0, overlay.width() - Host::menuWidth));
    const qreal top = std::clamp(trigger.bottom() + 10, 0.0, std::max(0.0, overlay.height() - Host::menuHeight));
    return {left, top};
}

CustomerMenuHost::Placement CustomerConversationMenuHost::place(QQuickItem* trigger, vexa_kit::PopoverShowOptions& options,
                                                                vexa_core::CoreMenuStyle& style)
{
    // The root overlay covers the window, in scene coordinates.
    const QRectF triggerRect = trigger->mapRectToScene(QRectF(0, 0, trigger->width(), trigger->height()));
    const QPointF position = conversationMenuPosition(triggerRect, QSizeF(window()->width(), window()->height()));
    options.anchorAlignment = QPointF(-1, -1);
    // The corner is in scene coordinates, so this item's own scene origin is subtracted.
    options.offset = position - mapToScene(QPointF(0, 0));
    options.margin = QMarginsF();
    options.allowInvertHorizontal = false;
    options.allowInvertVertical = false;
    vexa_core::CorePopupStyle popup = style.popupStyle.value_or(vexa_core::CorePopupStyle{});
    popup.minWidth = menuWidth;
    popup.maxWidth = menuWidth;
    style.popupStyle = popup;
    return {this, QPointF(-1, -1)};
}

} // namespace varnel::customer_app
