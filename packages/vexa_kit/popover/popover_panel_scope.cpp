/*
 * Holds the keyboard side of one panel: Escape runs the set action, and focus is taken on request
 * until refuseFocus turns later requests down for good.
 */
#include "vexa_kit/popover/popover_panel_scope.h"

#include <QKeyEvent>

namespace varnel::vexa_kit {

PopoverPanelScope::PopoverPanelScope(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::NoButton);
}

void PopoverPanelScope::refuseFocus()
{
    refuses_ = true;
    setFocus(false);
}

void PopoverPanelScope::takeFocus()
{
    if (!refuses_ && window())
        forceActiveFocus(Qt::PopupFocusReason);
}

void PopoverPanelScope::keyPressEvent(QKeyEvent* event)
{
    // With no action set or with a modifier, as in Shift+Escape, the base class handles the key.
    if (escape_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        escape_();
        return;
    }
    QQuickItem::keyPressEvent(event);
}

} // namespace varnel::vexa_kit
