/*
 * Carries a notice from an item up through its ancestors. The dispatcher hands it to each listener
 * it meets, which emits the matching signal and then decides whether the notice goes on.
 */
#include "ui/preview/varnel_preview_notification.h"

namespace varnel::ui {

VarnelPreviewNotificationListener::VarnelPreviewNotificationListener(QQuickItem* parent) : QQuickItem(parent) {}

void VarnelPreviewNotificationListener::hear(const VarnelPreviewNotification& notification)
{
    if (const auto* loadedNotice = std::get_if<VarnelPreviewLoaded>(&notification))
        emit loaded(loadedNotice->url);
    else if (const auto* recoveryNotice = std::get_if<VarnelPreviewRecovery>(&notification))
        emit recovery(recoveryNotice->url, recoveryNotice->failed);
    else if (const auto* backgroundNotice = std::get_if<VarnelPreviewBackground>(&notification))
        emit background(backgroundNotice->url, backgroundNotice->colour);
}

// A load notice has no flag of its own, so only absorbs_ holds it back.
bool VarnelPreviewNotificationListener::stops(const VarnelPreviewNotification& notification) const
{
    return absorbs_ || (absorbsBackground_ && std::holds_alternative<VarnelPreviewBackground>(notification))
           || (absorbsRecovery_ && std::holds_alternative<VarnelPreviewRecovery>(notification));
}

void dispatchPreviewNotification(const QQuickItem* from, const VarnelPreviewNotification& notification)
{
    // The walk starts at the parent, so a sender that is itself a listener does not hear its own
    // notice. A null sender reaches nobody.
    for (QQuickItem* up = from ? from->parentItem() : nullptr; up; up = up->parentItem()) {
        auto* listener = qobject_cast<VarnelPreviewNotificationListener*>(up);
        if (!listener)
            continue;
        // Hearing comes before the check, so an absorbing listener still emits its signal.
        listener->hear(notification);
        if (listener->stops(notification))
            return;
    }
}

} // namespace varnel::ui
