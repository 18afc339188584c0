/*
 * Gives vertical views a scrollbar and leaves horizontal ones without, using a private tracker to
 * notice when a view's axis turns.
 */
#include "vexa_kit/scroll/vexa_scroll_behavior.h"

namespace varnel::vexa_kit {

ScrollBehaviorDecision vexaScrollBehavior(bool vertical)
{
    ScrollBehaviorDecision decision;
    if (vertical)
        decision.scrollbar = ScrollBehaviorScrollbar{ScrollbarTracker::Both, ScrollbarStyle::Auto};
    return decision;
}

VexaScrollBehavior::VexaScrollBehavior(QObject* view) : QObject(view), axis_(this)
{
    axis_.setTarget(qobject_cast<QQuickItem*>(view));
    vertical_ = axis_.vertical();
    connect(&axis_, &ScrollbarTracker::metricsChanged, this, [this] {
        // The tracker's signal also fires on plain scrolling, so changed() is held back unless the
        // axis flipped.
        if (axis_.vertical() == vertical_)
            return;
        vertical_ = axis_.vertical();
        emit changed();
    });
}

VexaScrollBehavior* VexaScrollBehavior::qmlAttachedProperties(QObject* object)
{
    return new VexaScrollBehavior(object);
}

} // namespace varnel::vexa_kit
