/*
 * Re-arms a post-frame callback until the node's target is visible in a window or the frame
 * allowance is spent, then requests focus.
 */
#include "ui/dialog/focus_when_shown.h"

#include <QQuickItem>

namespace varnel::ui {

void focusWhenShown(vexa_kit::FrameScheduler& scheduler, QObject* context, QPointer<vexa_kit::FocusNode> node, int framesLeft,
                    std::function<bool()> wanted)
{
    scheduler.addPostFrameCallback(context, [&scheduler, context, node, framesLeft, wanted] {
        // Rechecked on each attempt, since the node may be destroyed or the answer change between
        // frames.
        if (!node || (wanted && !wanted()))
            return;
        QQuickItem* target = node->target();
        const bool shown = target && target->window() && target->isVisible();
        // Starting from 4, the fifth callback requests focus even if the target is still not
        // shown.
        if (!shown && framesLeft > 0) {
            focusWhenShown(scheduler, context, node, framesLeft - 1, wanted);
            return;
        }
        node->requestFocus();
    });
}

} // namespace varnel::ui
