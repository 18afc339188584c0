#include "ui/preview/varnel_preview_fold_scope.h"

#include "ui/preview/varnel_preview_scope.h"

namespace varnel::ui {

VarnelPreviewFoldScope::VarnelPreviewFoldScope(QQuickItem* parent) : QQuickItem(parent) {}

void VarnelPreviewFoldScope::setProjected(bool projected)
{
    if (projected_ == projected)
        return;
    projected_ = projected;
    emit projectedChanged();
}

VarnelPreviewFoldScope::~VarnelPreviewFoldScope() { release(browser_); }

void VarnelPreviewFoldScope::setBrowser(QQuickItem* browser)
{
    if (browser_ == browser)
        return;
    release(browser_);
    browser_ = browser;
    place();
    emit browserChanged();
}

void VarnelPreviewFoldScope::setHolder(QQuickItem* holder)
{
    if (holder_ == holder)
        return;
    holder_ = holder;
    place();
    emit holderChanged();
}

void VarnelPreviewFoldScope::place()
{
    if (!browser_)
        return;
    // Kept alive and laid out, under the content where no holder shows it.
    if (holder_) {
        browser_->setParentItem(holder_);
        browser_->setZ(0);
        browser_->setPosition(QPointF(0, 0));
    } else {
        browser_->setParentItem(this);
        browser_->setZ(-1);
    }
}

void VarnelPreviewFoldScope::release(QQuickItem* view)
{
    // The surface that handed the view over takes it back; until then it belongs to no frame.
    if (view && (view->parentItem() == this || (holder_ && view->parentItem() == holder_)))
        view->setParentItem(nullptr);
}

VarnelPreviewFoldScope* VarnelPreviewFoldScope::maybeOf(const QQuickItem* item)
{
    return nearestPreviewScope<VarnelPreviewFoldScope>(item);
}

bool VarnelPreviewFoldScope::projectedOf(const QQuickItem* item)
{
    const VarnelPreviewFoldScope* scope = maybeOf(item);
    return scope && scope->projected();
}

} // namespace varnel::ui
