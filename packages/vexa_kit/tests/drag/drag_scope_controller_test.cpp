// The drag scope's controller over the design core's runtime: a drop reaches only the dragged item's
// callback with the zone under it, entering zones is announced by the runtime's rule, items belong
// to their latest owner and their removal cancels a drag, listeners hear of changes inside a frame
// only after it, and a controller disposed after its scope cancels silently.

#include "vexa_kit/drag/drag_scope_controller.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

// Drives the controller without a scene: rectangles are measured by hand, and pointer calls go
// straight to the runtime. Two rows fill y 0 to 40, zone A spans 100 to 150 and zone B 200 to 250,
// which leaves gaps where the pointer is over nothing.
struct DragFixture {
    // The scheduler points at the frame source and the controller at the scheduler, so this order
    // makes the controller go first and the frame source last.
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
    // Before the controller, which still cancels into them while it goes.
    QStringList said;
    QList<std::pair<QString, std::optional<CoreDragId>>> ends;
    DragScopeController controller;
    // Only the addresses of these two matter: they stand for the owners that registered the rows.
    int ownerA = 0;
    int ownerB = 0;

    DragFixture()
    {
        controller.setFrameScheduler(&scheduler);
        controller.setAnnounceHook([this](CoreDragAnnouncement a) { said << toString(a); });
        addItem("row1", {0, 0, 100, 20}, &ownerA);
        addItem("row2", {0, 20, 100, 20}, &ownerB);
        addZone("A", {0, 100, 100, 50});
        addZone("B", {0, 200, 100, 50});
    }
    // Calling this again with a known name registers the id anew under the given owner, which the
    // ownership test relies on.
    void addItem(const QString& name, const CoreDragRect& rect, const void* owner)
    {
        DragItemCallbacks callbacks;
        callbacks.onDragEnd = [this, name](const CoreDragEndEvent& end) { ends.append({name, end.overId}); };
        controller.registerItem({name}, callbacks, QVariant(name), owner);
        controller.registry().measureItem({name}, rect);
    }
    void addZone(const QString& name, const CoreDragRect& rect)
    {
        controller.registry().registerDropZone({name}, QVariant(name), this);
        controller.registry().measureDropZone({name}, rect);
    }
    // The second call, 1 further down, turns the press into a drag: the runtime asks for no
    // minimum distance here. The x of 50 lies inside every row and zone, so y alone decides what
    // is hit.
    void pickUp(const QString& item, double y = 10) { controller.runtime().pointerDown({item}, {50, y}); controller.runtime().pointerMove({50, y + 1}); }
    void moveTo(double y) { controller.runtime().pointerMove({50, y}); }
};

TEST(DragScopeController, ADropReachesOnlyTheDraggedItemWithTheZoneUnderIt)
{
    DragFixture f;
    f.pickUp("row1");
    ASSERT_TRUE(std::holds_alternative<CoreDragging>(f.controller.state()));
    EXPECT_EQ(f.controller.activeId(), CoreDragId{"row1"});
    f.moveTo(120);
    EXPECT_EQ(f.controller.overId(), CoreDragId{"A"});
    EXPECT_TRUE(f.controller.detailsForZone({"A"}).isOver);
    EXPECT_FALSE(f.controller.detailsForZone({"B"}).isOver);
    // A zone the pointer is not over still gets the session, so it can tell that a drag is
    // running.
    EXPECT_TRUE(f.controller.detailsForZone({"B"}).session.has_value());
    f.controller.runtime().pointerUp();
    EXPECT_EQ(f.ends, (QList<std::pair<QString, std::optional<CoreDragId>>>{{"row1", CoreDragId{"A"}}}));
    EXPECT_EQ(f.said, (QStringList{"CoreDragAnnouncement.pickedUp", "CoreDragAnnouncement.enteredTarget",
                                   "CoreDragAnnouncement.dropped"}));
    EXPECT_EQ(f.controller.detailsForZone({"A"}), CoreDropZoneDetails::inactive());

    // Row2 spans y 20 to 40, so the press goes to 30. The drop at 400 is below B's end at 250, and
    // the callback still runs, with no zone.
    f.pickUp("row2", 30);
    f.moveTo(400);
    f.controller.runtime().pointerUp();
    ASSERT_EQ(f.ends.size(), 2);
    EXPECT_EQ(f.ends[1], (std::pair<QString, std::optional<CoreDragId>>{"row2", std::nullopt}));
}

// A ends at 150 and B starts at 200, so 170 is over nothing. Leaving a zone says nothing itself
// but makes the next entry count anew: A, A again and B give three messages.
TEST(DragScopeController, EnteringAZoneAgainIsAnnouncedAgainAndStraightToAnotherOnce)
{
    DragFixture f;
    f.pickUp("row1");
    f.moveTo(120); // A
    f.moveTo(170); // nothing
    f.moveTo(130); // A again
    f.moveTo(220); // straight to B
    const QString entered = "CoreDragAnnouncement.enteredTarget";
    EXPECT_EQ(f.said.count(entered), 3);
    EXPECT_EQ(f.said, (QStringList{"CoreDragAnnouncement.pickedUp", entered, entered, entered}));
}

TEST(DragScopeController, TheLatestOwnerKeepsAnIdAndRemovingTheDraggedItemCancels)
{
    DragFixture f;
    int later = 0;
    // The second registration takes the id over, so the first owner's unregister call below has to
    // change nothing.
    f.addItem("row1", {0, 0, 100, 20}, &later);
    f.controller.unregisterItem({"row1"}, &f.ownerA);
    EXPECT_TRUE(f.controller.registry().hasItem({"row1"})) << "the earlier owner cannot remove it";

    f.pickUp("row1");
    f.controller.unregisterItem({"row1"}, &later);
    EXPECT_FALSE(f.controller.registry().hasItem({"row1"}));
    EXPECT_TRUE(std::holds_alternative<CoreDragIdle>(f.controller.state()));
    EXPECT_EQ(f.said.last(), "CoreDragAnnouncement.cancelled");
    // The cancel is announced, but the item's onDragEnd is not called.
    EXPECT_TRUE(f.ends.isEmpty());
}

TEST(DragScopeController, ListenersHearOfAChangeInsideAFrameOnlyAfterIt)
{
    DragFixture f;
    int heard = 0;
    const auto connection = QObject::connect(&f.controller, &DragScopeController::changed, [&] { ++heard; });
    f.controller.runtime().pointerDown({"row1"}, {50, 10});
    EXPECT_EQ(heard, 1) << "between frames at once";

    // The -1 shows whether the callback ran at all. A value of 1 then means that the move had not
    // been passed on while the frame was still running.
    int heardInFrame = -1;
    FrameTicker layout([&] {
        f.moveTo(11);
        heardInFrame = heard;
    });
    layout.setScheduler(&f.scheduler);
    layout.start();
    f.frames.tick();
    // Without the stop the move would run again in the next frame, beside the drop tested there.
    layout.stop();
    EXPECT_EQ(heardInFrame, 1);
    EXPECT_EQ(heard, 2);

    // After the frame the notice goes to whoever listens then.
    QObject::disconnect(connection);
    // This listener is connected before the tick in which the pointer goes up, and the first one
    // is already gone, so the held-back notice must reach the connections present once the frame
    // ends.
    int late = 0;
    FrameTicker drop([&] { f.controller.runtime().pointerUp(); });
    drop.setScheduler(&f.scheduler);
    drop.start();
    QObject::connect(&f.controller, &DragScopeController::changed, [&] { ++late; });
    f.frames.tick();
    drop.stop();
    EXPECT_EQ(late, 1);
}

TEST(DragScopeController, DisposedAfterItsScopeWentItCancelsWithoutAnAnnouncement)
{
    DragFixture f;
    f.pickUp("row1");
    // The pickup's announcement is dropped here, so that the empty list below speaks for the
    // cancel alone.
    f.said.clear();
    f.controller.setAnnounceHook({});
    // Disposing ends the running drag and also empties the registry, including row2, which was not
    // being dragged.
    f.controller.dispose();
    EXPECT_TRUE(std::holds_alternative<CoreDragIdle>(f.controller.state()));
    EXPECT_TRUE(f.said.isEmpty());
    EXPECT_FALSE(f.controller.registry().hasItem({"row2"}));
    // The speed grows linearly from the threshold to the edge: 24 inside the edge is half of 48
    // and gives half of 900, or 450 px/s.
    EXPECT_EQ(f.controller.autoScrollConfig().threshold, 48);
    EXPECT_EQ(f.controller.autoScrollConfig().maxVelocity, 900);
}

} // namespace
} // namespace varnel::vexa_kit
