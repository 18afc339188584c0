/*
 * Both setters store the new value, hand the matching row style to the target and then emit the
 * change, so listeners find the row already styled.
 */
#include "ui/navigation/varnel_navigation_item_look.h"

#include "ui/navigation/varnel_navigation_styles.h"
#include "vexa_kit/navigation_bar/navigation_item_look.h"

namespace varnel::ui {

void VarnelNavigationItemLook::setTarget(QObject* target)
{
    if (target == target_)
        return;
    target_ = target;
    handOver();
    emit changed();
}

void VarnelNavigationItemLook::setCollapsed(bool collapsed)
{
    if (collapsed == collapsed_)
        return;
    collapsed_ = collapsed;
    handOver();
    emit changed();
}

void VarnelNavigationItemLook::handOver()
{
    // A null, destroyed or differently typed target fails the cast and gets no style.
    if (auto* row = qobject_cast<vexa_kit::NavigationItemStyle*>(target_.data()))
        row->setStyle(varnelNavigationItemStyle(collapsed_));
}

} // namespace varnel::ui
