/*
 * Derives from the runtime's state what one drop zone should show, and gives that value its text
 * and hash.
 */
#include "vexa_core/drag/core_drop_zone_details.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

const CoreDropZoneDetails& CoreDropZoneDetails::inactive()
{
    // Built once on the first call and kept, so the returned reference stays valid.
    static const CoreDropZoneDetails details;
    return details;
}

CoreDropZoneDetails CoreDropZoneDetails::of(const CoreDragState& state, const CoreDragId& zoneId)
{
    const auto* dragging = std::get_if<CoreDragging>(&state);
    if (!dragging)
        return inactive();
    // During a drag the session goes to zones that are not hit too; an empty `overId` equals no
    // id, so `isOver` is then false.
    return {dragging->session, dragging->overId == zoneId};
}

QString CoreDropZoneDetails::toString() const
{
    return QStringLiteral("CoreDropZoneDetails(session: %1, isOver: %2)")
        .arg(session ? session->toString() : QStringLiteral("null"),
             isOver ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const CoreDropZoneDetails& details, size_t seed)
{
    // The leading flag tells a present session from a missing one.
    return details.session ? qHashMulti(seed, true, *details.session, details.isOver)
                           : qHashMulti(seed, false, details.isOver);
}

void PrintTo(const CoreDropZoneDetails& details, std::ostream* out) { *out << details.toString().toStdString(); }

} // namespace varnel::vexa_core
