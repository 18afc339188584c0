#pragma once
// What the drag scope speaks to screen readers as a drag is picked up, reaches a target, is dropped
// or is cancelled, with the message key and texts of each announcement.

#include "vexa_core/drag/core_drag_id.h"

#include "base/enum_text.h"

namespace varnel::vexa_core {

VARNEL_ENUM(CoreDragAnnouncement, pickedUp, enteredTarget, dropped, cancelled)

struct CoreDragAnnouncementMessage {
    QString key;
    QString defaultText;
    QString koreanText;
};

class CoreDragAnnouncements {
public:
    // `enteredTarget` when the pointer reached a zone other than the previous one; leaving a zone,
    // or staying over the same one, says nothing.
    static std::optional<CoreDragAnnouncement> overChanged(const std::optional<CoreDragId>& previousOverId,
                                                           const std::optional<CoreDragId>& overId);
    static CoreDragAnnouncementMessage message(CoreDragAnnouncement announcement);
};

} // namespace varnel::vexa_core
