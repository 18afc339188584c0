/*
 * Stores the guides, insets and callback for items below in the tree; the first two signal on real
 * changes, and items find the nearest scope through maybeOf.
 */
#include "ui/preview/varnel_preview_guide_scope.h"

#include "ui/preview/varnel_preview_scope.h"

namespace varnel::ui {

VarnelPreviewGuideScope::VarnelPreviewGuideScope(QQuickItem* parent) : QQuickItem(parent) {}

void VarnelPreviewGuideScope::setGuidesSvg(std::optional<QString> svg)
{
    if (guidesSvg_ == svg)
        return;
    guidesSvg_ = std::move(svg);
    emit guidesChanged();
}

void VarnelPreviewGuideScope::setSafeAreaInsets(std::optional<QMarginsF> insets)
{
    if (safeAreaInsets_ == insets)
        return;
    safeAreaInsets_ = insets;
    emit safeAreaChanged();
}

// Function objects cannot be compared, so there is no equality check here: setting an equal
// callback still raises the revision and signals.
void VarnelPreviewGuideScope::setOnPageGuides(std::function<void(bool)> callback)
{
    onPageGuides_ = std::move(callback);
    ++callbackRevision_;
    emit callbackChanged();
}

VarnelPreviewGuideScope* VarnelPreviewGuideScope::maybeOf(const QQuickItem* item)
{
    return nearestPreviewScope<VarnelPreviewGuideScope>(item);
}

} // namespace varnel::ui
