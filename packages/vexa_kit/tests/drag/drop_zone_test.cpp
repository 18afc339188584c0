// Drop zones in the list scene: during a drag every zone hears of it and exactly the one under the
// pointer is over; entering is announced by the runtime's rule; zones are measured again during a
// drag; a zone outside any scope shows the empty details.

#include "vexa_kit/drag/drop_zone.h"
#include "vexa_kit/tests/drag/drag_test_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

QStringList zonesOver(const DragList& s)
{
    QStringList over;
    for (const char* name : {"alpha", "beta", "gamma", "delta"}) {
        auto* zone = s.scene.find<DropZone>(QStringLiteral("zone.%1").arg(QLatin1String(name)));
        EXPECT_TRUE(zone->dragging());
        EXPECT_EQ(zone->activeId(), "alpha");
        if (zone->isOver())
            over << QLatin1String(name);
    }
    return over;
}

TEST(DropZone, ExactlyTheZoneUnderThePointerIsOverAndEnteringItAgainIsAnnouncedAgain)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    EXPECT_EQ(s.controller.registry().dropZoneRects().value({"zone.gamma"}), (CoreDragRect{10, 130, 300, 40}));
    auto* gamma = s.scene.find<DropZone>("zone.gamma");
    EXPECT_FALSE(gamma->dragging());

    s.mouse(QEvent::MouseButtonPress, {100, 20});
    s.mouse(QEvent::MouseMove, {100, 40});
    EXPECT_EQ(zonesOver(s), QStringList{"alpha"});
    s.mouse(QEvent::MouseMove, {100, 55}); // between the rows
    EXPECT_EQ(zonesOver(s), QStringList{});
    s.mouse(QEvent::MouseMove, {100, 30});
    s.mouse(QEvent::MouseMove, {100, 140}); // straight on to gamma
    EXPECT_EQ(zonesOver(s), QStringList{"gamma"});
    EXPECT_EQ(s.announcer.said, (QStringList{"Picked up.", "Over a drop target.", "Over a drop target.", "Over a drop target."}));

    // A zone that moves during the drag is found where it is now.
    s.scene.item("item.delta")->setHeight(80);
    s.settle();
    EXPECT_EQ(s.controller.registry().dropZoneRects().value({"zone.delta"}), (CoreDragRect{10, 190, 300, 80}));
    s.mouse(QEvent::MouseMove, {100, 260});
    EXPECT_EQ(zonesOver(s), QStringList{"delta"});
    s.mouse(QEvent::MouseButtonRelease, {100, 260});
    EXPECT_EQ(s.drops, QStringList{"alpha>zone.delta"});
    EXPECT_FALSE(gamma->dragging());
    EXPECT_FALSE(gamma->isOver());
}

TEST(DropZone, ItsRegistrationFollowsItsIdAndALaterZoneKeepsATakenId)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.scene.find<DropZone>("zone.gamma")->setDragId(QStringLiteral("zone.beta"));
    s.settle();
    EXPECT_FALSE(s.controller.registry().dropZoneOwners().value({"zone.gamma"}));
    delete s.scene.item("zone.beta");
    EXPECT_EQ(s.controller.registry().dropZoneRects().value({"zone.beta"}), (CoreDragRect{10, 130, 300, 40}));
}

TEST(DropZone, OutsideAScopeItShowsTheEmptyDetails)
{
    KitScene scene(R"(DropZone { objectName: "zone"; dragId: "lone"; width: 40; height: 40 })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    auto* zone = scene.find<DropZone>("zone");
    EXPECT_EQ(zone->details(), CoreDropZoneDetails::inactive());
    EXPECT_EQ(zone->follower().controller(), nullptr);
}

} // namespace
} // namespace varnel::vexa_kit
