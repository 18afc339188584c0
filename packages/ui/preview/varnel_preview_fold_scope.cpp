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

void VarnelPreviewFoldScope::setBrowser(QQuickItem* browser)
{
    if (browser_ == browser)
        return;
    browser_ = browser;
    // This least holder keeps the view under its own content, alive and drawn, until a frame that
    // places it elsewhere takes it.
    if (browser) {
        browser->setParentItem(this);
        browser->setZ(-1);
    }
    emit browserChanged();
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
