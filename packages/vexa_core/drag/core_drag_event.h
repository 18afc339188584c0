/*
 * Defines the drag events as plain values on one shared base, each adding at most one field. The
 * base has no virtual functions, so text, hash and equality belong to the concrete types and a
 * receiver has to know which one it holds.
 */
#pragma once
// What the drag runtime reports to its owner. Every event carries the session it concerns; move,
// over and end events also carry the zone under the pointer (absent over no zone).

#include "vexa_core/drag/core_drag_state.h"

namespace varnel::vexa_core {

// Copying a derived event into this type keeps the session but drops the zone or the reason.
struct CoreDragLifecycleEvent {
    CoreDragSession session;
    bool operator==(const CoreDragLifecycleEvent&) const = default;
};

struct CoreDragStartEvent : CoreDragLifecycleEvent {
    QString toString() const;
    // A defaulted comparison includes the base, so the session still takes part although no field
    // is declared here.
    bool operator==(const CoreDragStartEvent&) const = default;
};

// Still an aggregate, so brace initialisation fills the base first: {{session}, overId}.
struct CoreDragMoveEvent : CoreDragLifecycleEvent {
    std::optional<CoreDragId> overId;
    QString toString() const;
    bool operator==(const CoreDragMoveEvent&) const = default;
};

// Has the same fields as a move event, but as a separate type it can be told apart by overloads.
struct CoreDragOverEvent : CoreDragLifecycleEvent {
    std::optional<CoreDragId> overId;
    QString toString() const;
    bool operator==(const CoreDragOverEvent&) const = default;
};

struct CoreDragEndEvent : CoreDragLifecycleEvent {
    std::optional<CoreDragId> overId;
    QString toString() const;
    bool operator==(const CoreDragEndEvent&) const = default;
};

struct CoreDragCancelEvent : CoreDragLifecycleEvent {
    // An event built without naming a reason reports pointerCancelled.
    CoreDragCancelReason reason = CoreDragCancelReason::pointerCancelled;
    QString toString() const;
    bool operator==(const CoreDragCancelEvent&) const = default;
};

size_t qHash(const CoreDragStartEvent& event, size_t seed = 0);
size_t qHash(const CoreDragMoveEvent& event, size_t seed = 0);
size_t qHash(const CoreDragOverEvent& event, size_t seed = 0);
size_t qHash(const CoreDragEndEvent& event, size_t seed = 0);
size_t qHash(const CoreDragCancelEvent& event, size_t seed = 0);
void PrintTo(const CoreDragStartEvent& event, std::ostream* out);
void PrintTo(const CoreDragMoveEvent& event, std::ostream* out);
void PrintTo(const CoreDragOverEvent& event, std::ostream* out);
void PrintTo(const CoreDragEndEvent& event, std::ostream* out);
void PrintTo(const CoreDragCancelEvent& event, std::ostream* out);

} // namespace varnel::vexa_core
