/*
 * Gives the five drag events their text, hash and printed form. Each text embeds the session's
 * own, and the three events that carry a zone share one formatter, so they differ only in the type
 * name. The hashes take in the same fields that the defaulted equality compares.
 */
#include "vexa_core/drag/core_drag_event.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

namespace {

QString withOverId(const char* name, const CoreDragSession& session, const std::optional<CoreDragId>& overId)
{
    // One arg call fills all three places at once, so a "%2" inside an id's text is kept as it
    // stands; chained calls would replace it.
    return QStringLiteral("%1(session: %2, overId: %3)")
        .arg(QLatin1String(name), session.toString(), optionalIdText(overId));
}

} // namespace

QString CoreDragStartEvent::toString() const
{
    return QStringLiteral("CoreDragStartEvent(session: ") + session.toString() + QLatin1Char(')');
}

QString CoreDragMoveEvent::toString() const { return withOverId("CoreDragMoveEvent", session, overId); }
QString CoreDragOverEvent::toString() const { return withOverId("CoreDragOverEvent", session, overId); }
QString CoreDragEndEvent::toString() const { return withOverId("CoreDragEndEvent", session, overId); }

QString CoreDragCancelEvent::toString() const
{
    // The qualifier is needed because a bare toString would find this member function, which takes
    // no argument.
    return QStringLiteral("CoreDragCancelEvent(session: %1, reason: %2)")
        .arg(session.toString(), vexa_core::toString(reason));
}

size_t qHash(const CoreDragStartEvent& event, size_t seed) { return qHash(event.session, seed); }
// The event type is not part of the hash: move, over and end events with the same session and zone
// hash alike.
size_t qHash(const CoreDragMoveEvent& event, size_t seed) { return qHashMulti(seed, event.session, event.overId); }
size_t qHash(const CoreDragOverEvent& event, size_t seed) { return qHashMulti(seed, event.session, event.overId); }
size_t qHash(const CoreDragEndEvent& event, size_t seed) { return qHashMulti(seed, event.session, event.overId); }
size_t qHash(const CoreDragCancelEvent& event, size_t seed)
{
    // The cast sends the enum through the integer hash.
    return qHashMulti(seed, event.session, int(event.reason));
}

// GoogleTest calls PrintTo to show a value in a failed assertion, so these overloads must stay in
// the events' namespace to be found.
void PrintTo(const CoreDragStartEvent& event, std::ostream* out) { *out << event.toString().toStdString(); }
void PrintTo(const CoreDragMoveEvent& event, std::ostream* out) { *out << event.toString().toStdString(); }
void PrintTo(const CoreDragOverEvent& event, std::ostream* out) { *out << event.toString().toStdString(); }
void PrintTo(const CoreDragEndEvent& event, std::ostream* out) { *out << event.toString().toStdString(); }
void PrintTo(const CoreDragCancelEvent& event, std::ostream* out) { *out << event.toString().toStdString(); }

} // namespace varnel::vexa_core
