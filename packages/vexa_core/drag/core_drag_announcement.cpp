/*
 * Turns drag progress into spoken text: one function decides whether a change of hovered zone is
 * worth announcing, the other maps an announcement to its message key and wording.
 */
#include "vexa_core/drag/core_drag_announcement.h"

namespace varnel::vexa_core {

std::optional<CoreDragAnnouncement> CoreDragAnnouncements::overChanged(const std::optional<CoreDragId>& previousOverId,
                                                                       const std::optional<CoreDragId>& overId)
{
    // An absent previous zone differs from any present one, so none to A speaks, A to B speaks, A
    // to A is silent, and A to none fails the first test.
    if (overId && overId != previousOverId)
        return CoreDragAnnouncement::enteredTarget;
    return std::nullopt;
}

CoreDragAnnouncementMessage CoreDragAnnouncements::message(CoreDragAnnouncement announcement)
{
    switch (announcement) {
    case CoreDragAnnouncement::pickedUp:
        return {QStringLiteral("dragAnnouncePickedUp"), QStringLiteral("Picked up."), QStringLiteral("집었어요.")};
    case CoreDragAnnouncement::enteredTarget:
        return {QStringLiteral("dragAnnounceEnteredTarget"), QStringLiteral("Over a drop target."),
                QStringLiteral("드롭 대상 위예요.")};
    case CoreDragAnnouncement::dropped:
        return {QStringLiteral("dragAnnounceDropped"), QStringLiteral("Dropped."), QStringLiteral("놓았어요.")};
    case CoreDragAnnouncement::cancelled:
        return {QStringLiteral("dragAnnounceCancelled"), QStringLiteral("Cancelled."), QStringLiteral("취소했어요.")};
    }
    // Reached only with a value outside the four enumerators; the result then holds three null
    // strings.
    return {};
}

} // namespace varnel::vexa_core
