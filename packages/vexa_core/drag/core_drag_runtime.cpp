/*
 * Turns press, move, release and cancel input into the states of one drag and into handler calls.
 * A press waits as pending until its constraint is met; after that a move is bent by the
 * modifiers, tested against the drop zones, stored, and only then announced. The steps share
 * `state_`, which only `setState` replaces. Handlers run synchronously and may re-enter, so the
 * steps that call them work on copies, not on references into `state_`.
 */
#include "vexa_core/drag/core_drag_runtime.h"

#include "base/failures.h"

#include <utility>

namespace varnel::vexa_core {

namespace {

void require(bool present, const char* name)
{
    if (!present)
        throw varnel::InvalidArgumentError(QLatin1String(name), QStringLiteral("null"), QStringLiteral("Must not be null"));
}

} // namespace

CoreDragRuntime::CoreDragRuntime(CoreDragRegistry& registry, CoreDragHandlers handlers,
                                 CoreDragCollisionStrategy collisionDetection, QList<CoreDragModifier> modifiers)
    : registry_(registry)
    , handlers_(std::move(handlers))
    , collisionDetection_(std::move(collisionDetection))
    , modifiers_(std::move(modifiers))
{
    // The members are checked, not the parameters, which have been moved from by now. Members are
    // const, so this one check lets later code call them without testing for an empty function.
    require(bool(handlers_.onDragStart), "onDragStart");
    require(bool(handlers_.onDragMove), "onDragMove");
    require(bool(handlers_.onDragOver), "onDragOver");
    require(bool(handlers_.onDragEnd), "onDragEnd");
    require(bool(handlers_.onDragCancel), "onDragCancel");
    require(bool(handlers_.onStateChanged), "onStateChanged");
    require(bool(collisionDetection_), "collisionDetection");
}

std::optional<CoreDragId> CoreDragRuntime::activeId() const
{
    if (const auto* dragging = std::get_if<CoreDragging>(&state_))
        return dragging->session.activeId;
    return std::nullopt;
}

void CoreDragRuntime::pointerDown(const CoreDragId& id, const CoreDragPoint& point, CoreDragInputKind inputKind)
{
    // A press during a pending press or a drag is ignored, so a second pointer cannot replace the
    // running session.
    if (!std::holds_alternative<CoreDragIdle>(state_) || !registry_.hasItem(id))
        return;
    activation_ = CoreDragActivationConstraint{};
    setState(CoreDragPending{id, point, inputKind});
}

void CoreDragRuntime::pointerMove(const CoreDragPoint& point, varnel::Micros elapsed)
{
    // Copies, because the callbacks below may replace the stored state.
    if (const auto* pending = std::get_if<CoreDragPending>(&state_)) {
        // Until the constraint is met the press stays pending and no handler is called.
        if (activation_.isSatisfiedBy(point, elapsed, pending->origin))
            activate(CoreDragPending(*pending), point);
    } else if (const auto* dragging = std::get_if<CoreDragging>(&state_)) {
        move(CoreDragging(*dragging), point);
    }
}

void CoreDragRuntime::activate(const CoreDragPending& pending, const CoreDragPoint& point)
{
    // The origin stays the press point, not the activation point, so the first offset covers the
    // whole way: pressed at (10, 10) and activated at (18, 10), it is (8, 0) without modifiers.
    const CoreDragSession session{pending.pendingId, pending.origin,
                                  constrain(pending.pendingId, pending.origin, point), pending.inputKind};
    const std::optional<CoreDragId> over = resolveOver(session);
    setState(CoreDragging{session, over});
    handlers_.onDragStart(CoreDragStartEvent{{session}});
    // There is no earlier zone to leave at activation, so only a zone actually hit is reported.
    if (over)
        handlers_.onDragOver(CoreDragOverEvent{{session}, over});
    emitMove(session);
}

void CoreDragRuntime::move(const CoreDragging& dragging, const CoreDragPoint& point)
{
    // The offset always comes from the session's origin, never from the last pointer.
    const CoreDragSession session =
        dragging.session.movedTo(constrain(dragging.session.activeId, dragging.session.origin, point));
    const std::optional<CoreDragId> over = resolveOver(session);
    setState(CoreDragging{session, over});
    // Comparing optionals catches entering, leaving and switching zones; leaving reports an empty
    // id, and moving within one zone reports nothing.
    if (over != dragging.overId)
        handlers_.onDragOver(CoreDragOverEvent{{session}, over});
    // Runs even when the move changed nothing and `setState` therefore stayed silent.
    emitMove(session);
}

void CoreDragRuntime::pointerUp()
{
    if (const auto* dragging = std::get_if<CoreDragging>(&state_)) {
        // Copied first, because `setState` overwrites the variant that `dragging` points into.
        const CoreDragging ended = *dragging;
        setState(CoreDragIdle{});
        handlers_.onDragEnd(CoreDragEndEvent{{ended.session}, ended.overId});
    } else if (std::holds_alternative<CoreDragPending>(state_)) {
        // A press that never became a drag ends with `onStateChanged` alone, without an end event.
        setState(CoreDragIdle{});
    }
}

void CoreDragRuntime::cancel(CoreDragCancelReason reason)
{
    if (const auto* dragging = std::get_if<CoreDragging>(&state_)) {
        const CoreDragSession session = dragging->session;
        // Idle is stored before the handler runs, so a `cancel` or `pointerUp` called from it
        // finds nothing to end.
        setState(CoreDragIdle{});
        handlers_.onDragCancel(CoreDragCancelEvent{{session}, reason});
    } else if (std::holds_alternative<CoreDragPending>(state_)) {
        setState(CoreDragIdle{});
    }
}

void CoreDragRuntime::handleItemRemoved(const CoreDragId& id)
{
    // At most one of the two pointers is set, and while idle neither is, so removing an unrelated
    // item has no effect.
    const auto* dragging = std::get_if<CoreDragging>(&state_);
    const auto* pending = std::get_if<CoreDragPending>(&state_);
    if ((dragging && dragging->session.activeId == id) || (pending && pending->pendingId == id))
        cancel(CoreDragCancelReason::itemRemoved);
}

CoreDragPoint CoreDragRuntime::constrain(const CoreDragId& id, const CoreDragPoint& origin,
                                         const CoreDragPoint& point) const
{
    if (modifiers_.isEmpty())
        return point;
    // Modifiers work on the offset, not on the point: origin (10, 10) and point (15, 30) give (5,
    // 20), and a modifier that zeroes dx leads to (10, 30).
    const CoreDragModifierInput input{{point.x - origin.x, point.y - origin.y},
                                      registry_.itemRects().value(id),
                                      registry_.containerRect()};
    const CoreDragOffset offset = CoreDragModifiers::apply(modifiers_, input);
    return origin.translate(offset.dx, offset.dy);
}

std::optional<CoreDragId> CoreDragRuntime::resolveOver(const CoreDragSession& session) const
{
    // Tests the constrained pointer kept in the session, not the raw input point.
    return collisionDetection_(CoreDragCollisionInput{session.activeId, session.pointer, registry_.dropZoneRects()});
}

void CoreDragRuntime::emitMove(const CoreDragSession& session)
{
    // The over id of the state stored now: a start or over handler may have ended the drag.
    std::optional<CoreDragId> over;
    if (const auto* dragging = std::get_if<CoreDragging>(&state_))
        over = dragging->overId;
    handlers_.onDragMove(CoreDragMoveEvent{{session}, over});
}

void CoreDragRuntime::setState(const CoreDragState& next)
{
    // Storing an equal state is a no-op, so listeners are not notified without a change.
    if (next == state_)
        return;
    state_ = next;
    handlers_.onStateChanged();
}

} // namespace varnel::vexa_core
