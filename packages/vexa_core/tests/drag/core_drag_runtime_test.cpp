/*
 * Drives the drag state machine through pointer calls and compares the log of its callbacks as
 * text. A press on a registered item makes the runtime pending, a move that meets the activation
 * rule starts the drag, and a release, a cancel or the removal of the item returns it to idle.
 * Each new state is stored and announced before the event that belongs to it. One move can
 * therefore report a state, a start, an over and a move, in that order.
 */
#include "vexa_core/drag/core_drag_runtime.h"

#include "base/failures.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using namespace std::chrono_literals;

namespace {

const CoreDragId item{QStringLiteral("item")};
const CoreDragId zoneA{QStringLiteral("a")};
const CoreDragId zoneB{QStringLiteral("b")};

// Records every callback as one line, and lets a test hook into any of them.
struct DragFixture {
    // The runtime works on this very registry, so tests can measure zones after construction. It
    // is declared ahead of the runtime and so destroyed after it.
    CoreDragRegistry registry;
    QStringList calls;
    // The hooks are empty unless a test sets them. They run after their callback is logged, so
    // whatever a hook triggers lands behind that entry.
    std::function<void()> afterStateChanged;
    std::function<void()> afterStart;
    std::function<void(const CoreDragMoveEvent&)> afterMove;
    std::unique_ptr<CoreDragRuntime> runtime;

    // The handlers capture this, so a fixture must stay where it was built.
    explicit DragFixture(QList<CoreDragModifier> modifiers = {})
    {
        // A press on an id the registry does not know is ignored, so the item has to be registered
        // before a test can start a drag.
        registry.registerItem(item, QStringLiteral("data"), this);
        runtime = std::make_unique<CoreDragRuntime>(
            registry,
            CoreDragHandlers{
                .onDragStart = [this](const CoreDragStartEvent& e) {
                    calls << e.toString();
                    if (afterStart)
                        afterStart();
                },
                .onDragMove = [this](const CoreDragMoveEvent& e) {
                    calls << e.toString();
                    if (afterMove)
                        afterMove(e);
                },
                .onDragOver = [this](const CoreDragOverEvent& e) { calls << e.toString(); },
                .onDragEnd = [this](const CoreDragEndEvent& e) { calls << e.toString(); },
                .onDragCancel = [this](const CoreDragCancelEvent& e) { calls << e.toString(); },
                .onStateChanged = [this] {
                    // Reads the state back through the runtime pointer, which is null until
                    // construction is over. The runtime must therefore not announce a state from
                    // its constructor.
                    calls << QStringLiteral("state ") + toString(runtime->state());
                    if (afterStateChanged)
                        afterStateChanged();
                },
            },
            &CoreDragCollisions::pointerWithin, std::move(modifiers));
    }

    QStringList take() { return std::exchange(calls, {}); }
    // Without a constraint of its own the runtime needs no distance and no delay, so a move to the
    // pressed point is enough to start. Clearing the log leaves only what the test does next.
    void startAt(CoreDragPoint p)
    {
        runtime->pointerDown(item, p);
        runtime->pointerMove(p);
        calls.clear();
    }
};

// Builds the expected text of a session. The arguments are the current pointer first and the
// origin second, the reverse of their order in the record: session(5, 5, 20, 20) is a drag from
// (20, 20) that is now at (5, 5).
QString session(double x, double y, double ox = 0, double oy = 0)
{
    return CoreDragSession{item, {ox, oy}, {x, y}, CoreDragInputKind::pointer}.toString();
}

} // namespace

TEST(CoreDragRuntime, PressThenMoveToSamePointActivatesInOrder)
{
    DragFixture f;
    f.runtime->pointerDown(item, {5, 5});
    EXPECT_EQ(f.take(), QStringList{QStringLiteral("state CoreDragPending(pendingId: CoreDragId(item), origin: "
                                                   "CoreDragPoint(5.0, 5.0), inputKind: CoreDragInputKind.pointer)")});
    // A pending press is not yet a drag, so there is no active id.
    EXPECT_EQ(f.runtime->activeId(), std::nullopt);

    f.runtime->pointerMove({5, 5}, 0us);
    const QString s = session(5, 5, 5, 5);
    // No zone was measured, so the over event is left out and the over id stays null. The start
    // and the move carry the same session.
    EXPECT_EQ(f.take(), (QStringList{QStringLiteral("state CoreDragging(session: %1, overId: null)").arg(s),
                                     QStringLiteral("CoreDragStartEvent(session: %1)").arg(s),
                                     QStringLiteral("CoreDragMoveEvent(session: %1, overId: null)").arg(s)}));
    EXPECT_EQ(f.runtime->activeId(), item);
}

TEST(CoreDragRuntime, NegativeElapsedStaysPending)
{
    DragFixture f;
    f.runtime->pointerDown(item, {5, 5});
    f.take();
    // The distance is ample, but an elapsed time of -1us is below even the zero delay.
    f.runtime->pointerMove({50, 50}, -1us);
    EXPECT_TRUE(f.take().isEmpty());
    EXPECT_TRUE(std::holds_alternative<CoreDragPending>(f.runtime->state()));
}

TEST(CoreDragRuntime, ActivationOverZoneReportsOverBetweenStartAndMove)
{
    DragFixture f;
    // A measure is enough to make a drop target; the zone is not registered here.
    f.registry.measureDropZone(zoneA, {0, 0, 10, 10});
    f.runtime->pointerDown(item, {5, 5});
    f.runtime->pointerMove({10, 10});
    const QStringList calls = f.take();
    // The five calls are the pending state, the dragging state, start, over and move. Stopping
    // here on another count keeps the indexing below within the list.
    ASSERT_EQ(calls.size(), 5);
    EXPECT_TRUE(calls[2].startsWith(QStringLiteral("CoreDragStartEvent")));
    EXPECT_EQ(calls[3], QStringLiteral("CoreDragOverEvent(session: %1, overId: CoreDragId(a))").arg(session(10, 10, 5, 5)));
    EXPECT_EQ(calls[4], QStringLiteral("CoreDragMoveEvent(session: %1, overId: CoreDragId(a))").arg(session(10, 10, 5, 5)));
}

TEST(CoreDragRuntime, MovesReportOverOnlyWhenTheZoneChanges)
{
    DragFixture f;
    f.registry.measureDropZone(zoneA, {0, 0, 10, 10});
    // Starts outside the zone, so that entering it is a change to report.
    f.startAt({20, 20});

    f.runtime->pointerMove({5, 5});
    EXPECT_EQ(f.take(), (QStringList{QStringLiteral("state CoreDragging(session: %1, overId: CoreDragId(a))").arg(session(5, 5, 20, 20)),
                                     QStringLiteral("CoreDragOverEvent(session: %1, overId: CoreDragId(a))").arg(session(5, 5, 20, 20)),
                                     QStringLiteral("CoreDragMoveEvent(session: %1, overId: CoreDragId(a))").arg(session(5, 5, 20, 20))}));
    // The same point again changes nothing stored, yet still moves.
    f.runtime->pointerMove({5, 5});
    // The stored state is equal to the old one and the zone is the same, so neither the state nor
    // an over event is reported again.
    EXPECT_EQ(f.take(), QStringList{QStringLiteral("CoreDragMoveEvent(session: %1, overId: CoreDragId(a))").arg(session(5, 5, 20, 20))});
    // Leaving every zone is an over event without an id.
    f.runtime->pointerMove({30, 5});
    const QStringList left = f.take();
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left[1], QStringLiteral("CoreDragOverEvent(session: %1, overId: null)").arg(session(30, 5, 20, 20)));
}

TEST(CoreDragRuntime, ReleaseAndCancelFromEachState)
{
    {
        DragFixture f;
        f.registry.measureDropZone(zoneA, {0, 0, 10, 10});
        f.startAt({5, 5});
        f.runtime->pointerUp();
        // The state is already idle when the end event arrives, so the event itself has to carry
        // the session and the zone.
        EXPECT_EQ(f.take(), (QStringList{QStringLiteral("state CoreDragIdle()"),
                                         QStringLiteral("CoreDragEndEvent(session: %1, overId: CoreDragId(a))").arg(session(5, 5, 5, 5))}));
    }
    {
        DragFixture f;
        f.startAt({5, 5});
        f.runtime->cancel(CoreDragCancelReason::dismissed);
        EXPECT_EQ(f.take(), (QStringList{QStringLiteral("state CoreDragIdle()"),
                                         QStringLiteral("CoreDragCancelEvent(session: %1, reason: CoreDragCancelReason.dismissed)").arg(session(5, 5, 5, 5))}));
    }
    // A pending press ends silently, whichever way it ends.
    const std::function<void(CoreDragRuntime&)> endings[] = {
        [](CoreDragRuntime& r) { r.pointerUp(); },
        [](CoreDragRuntime& r) { r.cancel(); },
        [](CoreDragRuntime& r) { r.handleItemRemoved(item); },
    };
    // Each ending gets its own fixture, as the one before has already used up the press.
    for (const auto& end : endings) {
        DragFixture f;
        f.runtime->pointerDown(item, {1, 1});
        f.take();
        end(*f.runtime);
        // No start was reported for this press, so no end or cancel event may follow; the return
        // to idle is the only sign.
        EXPECT_EQ(f.take(), QStringList{QStringLiteral("state CoreDragIdle()")});
    }
    // While idle nothing is reported.
    DragFixture f;
    f.runtime->pointerMove({1, 1});
    f.runtime->pointerUp();
    f.runtime->cancel();
    f.runtime->handleItemRemoved(item);
    EXPECT_TRUE(f.take().isEmpty());
}

TEST(CoreDragRuntime, IgnoresPressesOnUnknownItemsAndWhileBusy)
{
    DragFixture f;
    f.runtime->pointerDown(CoreDragId{QStringLiteral("ghost")}, {0, 0});
    EXPECT_TRUE(f.take().isEmpty());
    // The second id is made a known item, so that its press can be refused only because another
    // one is pending.
    f.registry.registerItem(zoneB, {}, nullptr);
    f.runtime->pointerDown(item, {0, 0});
    f.runtime->pointerDown(zoneB, {3, 3});
    EXPECT_EQ(std::get<CoreDragPending>(f.runtime->state()).pendingId, item);
}

TEST(CoreDragRuntime, ItemRemovalCancelsOnlyItsOwnDrag)
{
    DragFixture f;
    f.startAt({5, 5});
    // This id is not the one being dragged, so the drag goes on.
    f.runtime->handleItemRemoved(zoneB);
    EXPECT_TRUE(f.take().isEmpty());
    f.runtime->handleItemRemoved(item);
    EXPECT_EQ(f.take().last(),
              QStringLiteral("CoreDragCancelEvent(session: %1, reason: CoreDragCancelReason.itemRemoved)").arg(session(5, 5, 5, 5)));
}

TEST(CoreDragRuntime, CallbacksThatReenterSeeTheStoredState)
{
    DragFixture f;
    f.registry.measureDropZone(zoneA, {0, 0, 10, 10});
    QStringList seen;
    // Asks the runtime rather than the log, which shows that the new state is in place before the
    // callback runs. The text is cut at the first bracket to leave the type name.
    f.afterStateChanged = [&] { seen << toString(f.runtime->state()).section(QLatin1Char('('), 0, 0); };
    // The start handler ends the drag; the move that follows still comes, without an over id.
    f.afterStart = [&] { f.runtime->cancel(); };
    f.runtime->pointerDown(item, {5, 5});
    f.runtime->pointerMove({5, 5});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("CoreDragPending"), QStringLiteral("CoreDragging"), QStringLiteral("CoreDragIdle")}));
    const QStringList calls = f.take();
    EXPECT_EQ(calls.last(), QStringLiteral("CoreDragMoveEvent(session: %1, overId: null)").arg(session(5, 5, 5, 5)));
    // This event still names zone a although the cancel has already run inside the start handler.
    // A handler that ends the drag must be ready for the over and move events of the same pointer
    // call.
    EXPECT_TRUE(calls.contains(QStringLiteral("CoreDragOverEvent(session: %1, overId: CoreDragId(a))").arg(session(5, 5, 5, 5))));
    // The rest of the move must not write the dragging state back over the idle one.
    EXPECT_TRUE(std::holds_alternative<CoreDragIdle>(f.runtime->state()));
}

TEST(CoreDragRuntime, ModifiersBendTheOffsetFromTheOrigin)
{
    // Filled by the first modifier only, so it holds offsets that no modifier has changed yet.
    QList<CoreDragModifierInput> inputs;
    const CoreDragModifier horizontalOnly = [&](const CoreDragModifierInput& in) {
        inputs << in;
        return CoreDragOffset{in.transform.dx, 0};
    };
    const CoreDragModifier halve = [](const CoreDragModifierInput& in) {
        return CoreDragOffset{in.transform.dx / 2, in.transform.dy / 2};
    };
    // Modifiers run in list order, each on the offset the one before returned.
    DragFixture f({horizontalOnly, halve});
    f.registry.measureItem(item, {0, 0, 4, 4});
    f.registry.setContainerRect(CoreDragRect{0, 0, 100, 100});
    f.startAt({10, 10});
    f.runtime->pointerMove({30, 40});
    // From the origin (10, 10) to (30, 40) the offset is (20, 30). The first modifier makes it
    // (20, 0), the second (10, 0), and adding the origin gives (20, 10).
    EXPECT_EQ(std::get<CoreDragging>(f.runtime->state()).session.pointer, (CoreDragPoint{20, 10}));
    // The offset is taken from the origin to the raw pointer, so the bending of one move does not
    // build up in the next.
    EXPECT_EQ(inputs.last().transform, (CoreDragOffset{20, 30}));
    EXPECT_EQ(inputs.last().activeRect, (CoreDragRect{0, 0, 4, 4}));
    EXPECT_EQ(inputs.last().containerRect, (CoreDragRect{0, 0, 100, 100}));
    // With no modifiers the offset passes through unchanged.
    EXPECT_EQ(CoreDragModifiers::apply({}, {{3, 4}, {}, {}}), (CoreDragOffset{3, 4}));
}

TEST(CoreDragRuntime, KeyboardDragCarriesItsInputKind)
{
    DragFixture f;
    f.runtime->pointerDown(item, {2, 2}, CoreDragInputKind::keyboard);
    f.runtime->pointerMove({2, 2});
    const CoreDragSession s = std::get<CoreDragging>(f.runtime->state()).session;
    EXPECT_EQ(s.inputKind, CoreDragInputKind::keyboard);
    // The offset is the pointer minus the origin: (5, 6) minus (2, 2).
    EXPECT_EQ(s.movedTo({5, 6}).transform(), (CoreDragOffset{3, 4}));
}

TEST(CoreDragRuntime, RefusesMissingHandlers)
{
    CoreDragRegistry registry;
    // Handlers with no callbacks set are refused at construction, before a drag could run into an
    // empty one.
    EXPECT_THROW(CoreDragRuntime(registry, CoreDragHandlers{}), varnel::InvalidArgumentError);
}

TEST(CoreDragActivationConstraint, DelayAndDistance)
{
    const CoreDragActivationConstraint byDefault;
    EXPECT_TRUE(byDefault.isSatisfiedBy({0, 0}, 0us, {0, 0}));
    EXPECT_FALSE(byDefault.isSatisfiedBy({0, 0}, -1us, {0, 0}));
    // A distance computed from NaN is not at least 0, so it fails even the zero minimum.
    EXPECT_FALSE(byDefault.isSatisfiedBy({qQNaN(), 0}, 0us, {0, 0}));
    // Distance and delay must both be met, and both limits are inclusive. The point (3, 4) is
    // exactly 5 away and passes at 100ms but not at 99ms; (3, 3.9) is about 4.92 away, and waiting
    // a full second does not help.
    const CoreDragActivationConstraint far{5, 100ms};
    EXPECT_FALSE(far.isSatisfiedBy({3, 4}, 99ms, {0, 0}));
    EXPECT_TRUE(far.isSatisfiedBy({3, 4}, 100ms, {0, 0}));
    EXPECT_FALSE(far.isSatisfiedBy({3, 3.9}, 1s, {0, 0}));
    EXPECT_EQ(byDefault.toString(), QStringLiteral("CoreDragActivationConstraint(distance: 0.0, delay: 0:00:00.000000)"));
}
