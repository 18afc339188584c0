/*
 * Builds the texts and hashes of the drag states field by field; a dragging state nests the text
 * and hash of its session. The variant's text and the stream printers go through `toString` of the
 * type held, so a changed text shows in all of them.
 */
#include "vexa_core/drag/core_drag_state.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

QString CoreDragSession::toString() const
{
    // One `arg` call with all the texts fills the places in a single pass, so a "%1" inside an id
    // is not taken for a place. The qualified `toString` is needed because the member of that name
    // hides the free function.
    return QStringLiteral("CoreDragSession(activeId: %1, origin: %2, pointer: %3, inputKind: %4)")
        .arg(activeId.toString(), origin.toString(), pointer.toString(), vexa_core::toString(inputKind));
}

QString CoreDragPending::toString() const
{
    return QStringLiteral("CoreDragPending(pendingId: %1, origin: %2, inputKind: %3)")
        .arg(pendingId.toString(), origin.toString(), vexa_core::toString(inputKind));
}

QString CoreDragging::toString() const
{
    return QStringLiteral("CoreDragging(session: %1, overId: %2)").arg(session.toString(), optionalIdText(overId));
}

QString toString(const CoreDragState& state)
{
    // The lambda is compiled for each alternative, so a state added to the variant needs its own
    // `toString()`.
    return std::visit([](const auto& s) { return s.toString(); }, state);
}

size_t qHash(const CoreDragSession& session, size_t seed)
{
    return qHashMulti(seed, session.activeId, session.origin, session.pointer, int(session.inputKind));
}

// There are no fields to hash, so a fixed number is mixed with the seed and idle values hash
// alike.
size_t qHash(const CoreDragIdle&, size_t seed) { return qHashMulti(seed, 0x1d1e); }

size_t qHash(const CoreDragPending& pending, size_t seed)
{
    return qHashMulti(seed, pending.pendingId, pending.origin, int(pending.inputKind));
}

size_t qHash(const CoreDragging& dragging, size_t seed) { return qHashMulti(seed, dragging.session, dragging.overId); }

void PrintTo(const CoreDragSession& session, std::ostream* out) { *out << session.toString().toStdString(); }
void PrintTo(const CoreDragIdle& idle, std::ostream* out) { *out << idle.toString().toStdString(); }
void PrintTo(const CoreDragPending& pending, std::ostream* out) { *out << pending.toString().toStdString(); }
void PrintTo(const CoreDragging& dragging, std::ostream* out) { *out << dragging.toString().toStdString(); }
void PrintTo(const CoreDragState& state, std::ostream* out) { *out << toString(state).toStdString(); }

} // namespace varnel::vexa_core
