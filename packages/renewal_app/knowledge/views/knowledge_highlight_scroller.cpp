/*
 * Moves a flickable so that a target item sits near its top, by setting contentY after a frame. A
 * new key or a switch to active asks for the scroll, and the scheduler's callback measures only
 * then. Setting the viewport or the target asks for nothing by itself; both are read when the
 * callback runs.
 */
#include "renewal_app/knowledge/views/knowledge_highlight_scroller.h"

#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <algorithm>

namespace varnel::renewal_app {

void KnowledgeHighlightScroller::setViewport(QQuickItem* viewport)
{
    if (viewport_ == viewport)
        return;
    viewport_ = viewport;
    emit changed();
}

void KnowledgeHighlightScroller::setTarget(QQuickItem* target)
{
    if (target_ == target)
        return;
    target_ = target;
    emit changed();
}

void KnowledgeHighlightScroller::setKey(int key)
{
    if (key_ == key)
        return;
    key_ = key;
    emit changed();
    request();
}

void KnowledgeHighlightScroller::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    emit changed();
    request();
}

void KnowledgeHighlightScroller::request()
{
    if (!active_)
        return;
    // Without a scheduler the request is dropped, not kept for later.
    if (vexa_kit::FrameScheduler* scheduler = vexa_kit::VexaKitServices::of(this).frameScheduler())
        scheduler->addPostFrameCallback(this, [this] { scroll(); });
}

void KnowledgeHighlightScroller::scroll()
{
    // The block may have gone (no longer mounted) by the time the frame is over.
    if (!active_ || !viewport_ || !target_)
        return;
    auto* content = viewport_->property("contentItem").value<QQuickItem*>();
    if (!content)
        return;
    const double top = target_->mapToItem(content, QPointF(0, 0)).y();
    const double height = viewport_->height();
    const double most = std::max(0.0, viewport_->property("contentHeight").toDouble() - height);
    // A target at 1000 in a viewport 600 high over content 3000 high scrolls to 1000 - 30 = 970,
    // within 0 to 2400. A target at 10 would give -20 and is held at 0.
    viewport_->setProperty("contentY", std::clamp(top - alignment * height, 0.0, most));
}

} // namespace varnel::renewal_app
