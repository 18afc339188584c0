#pragma once
// The drag runtime's states: idle, a press waiting for its activation constraint, and an active
// drag with the zone under its pointer. A state is always exactly one of the three.

#include "vexa_core/drag/core_drag_geometry.h"
#include "vexa_core/drag/core_drag_id.h"

#include "base/enum_text.h"

#include <optional>
#include <variant>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreDragInputKind, pointer, keyboard)
VARNEL_ENUM(CoreDragCancelReason, pointerCancelled, dismissed, itemRemoved)

struct CoreDragSession {
    CoreDragId activeId;
    CoreDragPoint origin;
    CoreDragPoint pointer;
    CoreDragInputKind inputKind = CoreDragInputKind::pointer;

    CoreDragSession movedTo(const CoreDragPoint& to) const { return {activeId, origin, to, inputKind}; }
    // The pointer's offset from the origin; the drag proxy is placed by it.
    CoreDragOffset transform() const { return {pointer.x - origin.x, pointer.y - origin.y}; }
    QString toString() const;
    bool operator==(const CoreDragSession&) const = default;
};

struct CoreDragIdle {
    QString toString() const { return QStringLiteral("CoreDragIdle()"); }
    bool operator==(const CoreDragIdle&) const = default;
};

struct CoreDragPending {
    CoreDragId pendingId;
    CoreDragPoint origin;
    CoreDragInputKind inputKind = CoreDragInputKind::pointer;

    QString toString() const;
    bool operator==(const CoreDragPending&) const = default;
};

struct CoreDragging {
    CoreDragSession session;
    std::optional<CoreDragId> overId;

    QString toString() const;
    bool operator==(const CoreDragging&) const = default;
};

using CoreDragState = std::variant<CoreDragIdle, CoreDragPending, CoreDragging>;

QString toString(const CoreDragState& state);

size_t qHash(const CoreDragSession& session, size_t seed = 0);
size_t qHash(const CoreDragIdle& idle, size_t seed = 0);
size_t qHash(const CoreDragPending& pending, size_t seed = 0);
size_t qHash(const CoreDragging& dragging, size_t seed = 0);
void PrintTo(const CoreDragSession& session, std::ostream* out);
void PrintTo(const CoreDragIdle& idle, std::ostream* out);
void PrintTo(const CoreDragPending& pending, std::ostream* out);
void PrintTo(const CoreDragging& dragging, std::ostream* out);
void PrintTo(const CoreDragState& state, std::ostream* out);

} // namespace varnel::vexa_core
