/*
 * Keeps one child view filling the host: the child is sized when it is set and again on each
 * geometry change.
 */
#include "renewal_app/task/renewal_task_host.h"

namespace varnel::renewal_app {

RenewalTaskHost::RenewalTaskHost(QQuickItem* parent)
    : QQuickItem(parent)
{
}

void RenewalTaskHost::setChild(QQuickItem* child)
{
    if (child == child_)
        return;
    child_ = child;
    if (child_)
        child_->setParentItem(this);
    layoutChild();
    emit childChanged();
}

void RenewalTaskHost::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    layoutChild();
}

void RenewalTaskHost::layoutChild()
{
    // The QPointer reads null once the child is destroyed, so a later resize does nothing.
    if (child_)
        child_->setSize(size());
}

} // namespace varnel::renewal_app
