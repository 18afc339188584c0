// The popover controller: it forwards to the attached view's handlers by its open flag, changes that
// flag only when the view reports, and ignores everything once disposed.

#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/popover/popover_controller_slot.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

struct ControllerCallCounts {
    int shows = 0;
    int closes = 0;
};

void attachCounting(PopoverController& controller, ControllerCallCounts& counts)
{
    controller.attachHandlers([&counts] { ++counts.closes; }, [&counts] { ++counts.shows; });
}

TEST(PopoverController, ForwardsToTheHandlerTheOpenFlagCallsFor)
{
    struct Case {
        const char* name;
        bool open;
        void (PopoverController::*call)();
        int shows;
        int closes;
    };
    const Case cases[] = {
            {"show while closed", false, &PopoverController::show, 1, 0},
            {"show while open", true, &PopoverController::show, 0, 0},
            {"close while open", true, &PopoverController::close, 0, 1},
            {"close while closed", false, &PopoverController::close, 0, 0},
            {"toggle while closed", false, &PopoverController::toggle, 1, 0},
            {"toggle while open", true, &PopoverController::toggle, 0, 1},
    };
    for (const Case& c : cases) {
        PopoverController controller;
        ControllerCallCounts counts;
        attachCounting(controller, counts);
        controller.notifyOpenChanged(c.open);
        (controller.*c.call)();
        EXPECT_EQ(counts.shows, c.shows) << c.name;
        EXPECT_EQ(counts.closes, c.closes) << c.name;
        EXPECT_EQ(controller.isOpen(), c.open) << c.name << ": only the view's report changes the flag";
    }
}

TEST(PopoverController, ReportsOnlyChangesAndDoesNothingWithoutHandlers)
{
    PopoverController controller;
    int changes = 0;
    QObject::connect(&controller, &PopoverController::openChanged, [&changes] { ++changes; });
    controller.notifyOpenChanged(false);
    controller.notifyOpenChanged(true);
    controller.notifyOpenChanged(true);
    EXPECT_EQ(changes, 1);
    controller.close();
    controller.toggle();
    EXPECT_TRUE(controller.isOpen());

    ControllerCallCounts counts;
    attachCounting(controller, counts);
    controller.detachHandlers();
    controller.close();
    EXPECT_EQ(counts.closes, 0);
}

TEST(PopoverController, IgnoresEveryCallOnceDisposed)
{
    PopoverController controller;
    ControllerCallCounts counts;
    attachCounting(controller, counts);
    int changes = 0;
    int disposals = 0;
    QObject::connect(&controller, &PopoverController::openChanged, [&changes] { ++changes; });
    QObject::connect(&controller, &PopoverController::disposedChanged, [&disposals] { ++disposals; });
    controller.dispose();
    controller.dispose();
    EXPECT_EQ(disposals, 1);

    controller.show();
    controller.toggle();
    controller.notifyOpenChanged(true);
    controller.close();
    controller.attachHandlers([&counts] { ++counts.closes; }, [&counts] { ++counts.shows; });
    controller.show();
    EXPECT_EQ(counts.shows, 0);
    EXPECT_EQ(counts.closes, 0);
    EXPECT_FALSE(controller.isOpen());
    EXPECT_EQ(changes, 0);
}

// A view state's menu controller outlives its views: when the state moves to another panel the new
// view takes the controller before the old one goes, and the old one's going must leave the new
// view able to open it.
TEST(PopoverControllerSlot, AViewThatGoesAfterAnotherTookTheControllerLeavesItWorking)
{
    PopoverController shared;
    int olderShows = 0;
    int newerShows = 0;
    QObject owner;
    auto older = std::make_unique<PopoverControllerSlot>(&owner, [] {}, [&olderShows] { ++olderShows; });
    older->take(&shared);
    PopoverControllerSlot newer(&owner, [] {}, [&newerShows, &shared] { ++newerShows; shared.notifyOpenChanged(true); });
    newer.take(&shared);
    older->release();
    shared.show();
    EXPECT_EQ(olderShows, 0);
    EXPECT_EQ(newerShows, 1);
    EXPECT_TRUE(shared.isOpen());

    // The view holding it lets go as before.
    newer.release();
    EXPECT_FALSE(shared.isOpen());
    EXPECT_FALSE(shared.hasHandlers());
}

} // namespace
} // namespace varnel::vexa_kit
