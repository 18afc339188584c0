// The declarative dialog's rules over a stand-in route stack and hand-stepped frames: a route pushed
// after the frame and only once, configuration handed over once a frame, `open` closing without a
// dismissal, a pop by anyone else reported once, a route below another removed in place, and a
// dialog that goes away closing its route after the frame.

#include "vexa_kit/dialog/dialog_controller.h"
#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/window/route_stack.h"

#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

// The stack as the dialog sees it, recording what was done to it.
class FakeDialogRouteStack final : public RouteStack {
public:
    // Routes are deleted only here, not when they leave the stack, so a test may still question a
    // route that was popped or removed.
    ~FakeDialogRouteStack() override { qDeleteAll(owned); }

    // The route is listed before didPush runs, so it already counts as active and topmost inside
    // that callback.
    void push(OverlayRoute* route) override
    {
        routes.append(route);
        owned.append(route);
        route->didPush(this, nullptr);
        ++pushes;
    }
    // Needs a non-empty stack, as takeLast() has no result otherwise. The route leaves the list
    // before didComplete, so anyone asking isActive() from that callback already gets false.
    void pop(const QVariant& result) override
    {
        OverlayRoute* route = routes.takeLast();
        ++pops;
        route->didComplete(result, true);
    }
    // Takes the route out wherever it stands and completes it without a result. The false passed
    // to didComplete is what sets a removal apart from a pop, which passes true.
    void remove(OverlayRoute* route) override
    {
        routes.removeOne(route);
        ++removals;
        route->didComplete(QVariant(), false);
    }
    bool isActive(const OverlayRoute* route) const override { return routes.contains(route); }
    // last() may not be called on an empty list, so the empty check has to come first.
    bool isTopmost(const OverlayRoute* route) const override { return !routes.isEmpty() && routes.last() == route; }

    QList<OverlayRoute*> routes;
    QList<OverlayRoute*> owned;
    int pushes = 0;
    int pops = 0;
    int removals = 0;
};

// A route that is not a DialogRoute, used to cover a dialog. It builds nothing and its transition
// lasts zero milliseconds.
class OtherRoute final : public OverlayRoute {
public:
    OtherRoute() : OverlayRoute(nullptr, QStringLiteral("/other")) {}

protected:
    void buildPage(OverlayRoutePage*) override {}
    std::chrono::milliseconds transitionDuration() const override { return {}; }
};

class DialogControllerTest : public ::testing::Test {
protected:
    DialogControllerTest() { frames.setActive(true); }

    // The properties are set before componentComplete(), the order in which QML creates an object.
    // The controller thus sees its stack, scheduler and open state together, and any push still
    // waits for a tick.
    std::unique_ptr<DialogController> makeDialog(bool open, bool dismissible = false)
    {
        auto dialog = std::make_unique<DialogController>();
        dialog->setRouteStack(&stack);
        dialog->setFrameScheduler(&scheduler);
        dialog->setDismissible(dismissible);
        dialog->setOpen(open);
        dialog->componentComplete();
        return dialog;
    }
    // Gives null both for an empty stack and when the top route is of another kind, so a test that
    // may meet either has to check first.
    DialogRoute* topDialog() const
    {
        return stack.routes.isEmpty() ? nullptr : qobject_cast<DialogRoute*>(stack.routes.last());
    }

    FakeDialogRouteStack stack;
    // Declared before the scheduler, which takes its address; members are built in this order and
    // destroyed in reverse.
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
};

TEST_F(DialogControllerTest, PushesOneRouteAfterTheFirstFrame)
{
    auto dialog = makeDialog(true, true);
    EXPECT_EQ(stack.pushes, 0) << "nothing before the frame";
    frames.tick();
    ASSERT_EQ(stack.pushes, 1);
    EXPECT_TRUE(dialog->shown());
    EXPECT_TRUE(topDialog()->barrierDismissible());
    // A second frame with nothing changed shows that the push was a one-time request and is not
    // repeated while open stays true.
    frames.tick();
    EXPECT_EQ(stack.pushes, 1);
}

TEST_F(DialogControllerTest, TogglingOpenWithinOneFrameLeavesExactlyOneRoute)
{
    auto dialog = makeDialog(true);
    frames.tick();
    ASSERT_EQ(stack.routes.size(), 1);

    // Closing acts within the call and reopening waits for the next frame, so the old route is
    // gone before its replacement arrives. That makes two pushes in total but one route on the
    // stack.
    dialog->setOpen(false);
    dialog->setOpen(true);
    frames.tick();
    EXPECT_EQ(stack.routes.size(), 1) << "the old route closed, one new one pushed";
    EXPECT_EQ(stack.pushes, 2);

    // Off and on again before the first push: still one.
    auto second = makeDialog(false);
    // The first dialog's route is still there, so the right outcome is two routes and a third
    // push. The two requests to open must merge into one.
    second->setOpen(true);
    second->setOpen(false);
    second->setOpen(true);
    frames.tick();
    EXPECT_EQ(stack.routes.size(), 2);
    EXPECT_EQ(stack.pushes, 3);
}

TEST_F(DialogControllerTest, ClosingByOpenReportsNoDismissalAPopByAnyoneElseDoesOnce)
{
    auto dialog = makeDialog(true, true);
    int dismissed = 0;
    QObject::connect(dialog.get(), &DialogController::dismissed, [&dismissed] { ++dismissed; });
    frames.tick();
    // No tick is needed here: the pop happens inside setOpen(false), and because the dialog asked
    // for it itself, nothing is reported.
    dialog->setOpen(false);
    EXPECT_EQ(stack.pops, 1);
    EXPECT_EQ(dismissed, 0);

    dialog->setOpen(true);
    frames.tick();
    ASSERT_TRUE(topDialog());
    // The tap closes the route from the route's side, which the controller learns of only through
    // its completion. That is the case it reports.
    EXPECT_TRUE(topDialog()->tapBarrier());
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(dialog->shown());
    // The extra frame would expose a re-push caused by open still being true. The two pushes are
    // the first opening and the deliberate second one.
    frames.tick();
    EXPECT_EQ(stack.pushes, 2) << "open stays set, yet nothing re-opens the dialog";
    EXPECT_EQ(dismissed, 1);
}

TEST_F(DialogControllerTest, TheDismissalRuleForBarrierEscapeAndBusy)
{
    auto fixed = makeDialog(true, false);
    int dismissed = 0;
    QObject::connect(fixed.get(), &DialogController::dismissed, [&dismissed] { ++dismissed; });
    frames.tick();
    DialogRoute* route = topDialog();
    EXPECT_FALSE(route->tapBarrier()) << "no onDismiss: the barrier does nothing";
    // Busy reaches the route at once, unlike the title, which waits for a frame. A key press that
    // follows in the same frame is therefore already refused.
    fixed->setBusy(true);
    EXPECT_TRUE(route->busy());
    EXPECT_FALSE(route->dismissByKey()) << "busy: Escape does nothing";
    fixed->setBusy(false);
    EXPECT_TRUE(route->dismissByKey()) << "idle: Escape pops even a non-dismissible barrier";
    EXPECT_EQ(dismissed, 1);

    auto dismissible = makeDialog(true, true);
    frames.tick();
    route = topDialog();
    // Here the flag is set on the route directly. Even with a dismissible barrier, busy has the
    // last word over both the tap and the key.
    route->setBusy(true);
    EXPECT_FALSE(route->tapBarrier());
    EXPECT_FALSE(route->dismissByKey());
    EXPECT_TRUE(route->isActive());
}

TEST_F(DialogControllerTest, ARouteBelowAnotherIsRemovedInPlace)
{
    auto dialog = makeDialog(true);
    frames.tick();
    // The fake stack takes ownership on push and deletes the route when the fixture goes.
    auto* above = new OtherRoute;
    stack.push(above);
    // A pop would take the route on top, which is not the dialog's. The controller therefore has
    // to remove its own route when it is not topmost.
    dialog->setOpen(false);
    EXPECT_EQ(stack.removals, 1);
    EXPECT_EQ(stack.pops, 0);
    ASSERT_EQ(stack.routes.size(), 1);
    EXPECT_EQ(stack.routes.first(), above) << "the route above stays";
}

TEST_F(DialogControllerTest, ConfigurationReachesTheRouteOnceAFrame)
{
    auto dialog = makeDialog(true);
    dialog->setTitle(QStringLiteral("First"));
    frames.tick();
    DialogConfiguration* holder = dialog->configuration();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->title(), "First");
    int changed = 0;
    // Connected after the first frame, so the initial hand-over is not counted.
    QObject::connect(holder, &DialogConfiguration::changed, [&changed] { ++changed; });

    // Two changes within one frame collapse into a single hand-over that carries the last value;
    // "Second" never reaches the holder.
    dialog->setTitle(QStringLiteral("Second"));
    dialog->setTitle(QStringLiteral("Third"));
    EXPECT_EQ(holder->title(), "First") << "not before the frame";
    frames.tick();
    EXPECT_EQ(holder->title(), "Third");
    EXPECT_EQ(changed, 1);
}

TEST_F(DialogControllerTest, ADialogThatGoesAwayClosesItsRouteAfterTheFrameSilently)
{
    auto dialog = makeDialog(true, true);
    frames.tick();
    QPointer<DialogRoute> route = topDialog();
    int dismissed = 0;
    QObject::connect(dialog.get(), &DialogController::dismissed, [&dismissed] { ++dismissed; });
    // The controller is destroyed while its route is still on the stack, so the closing left for
    // the next frame must not depend on the controller being alive.
    dialog.reset();
    EXPECT_TRUE(route->isActive()) << "not during the frame that disposed it";
    frames.tick();
    EXPECT_FALSE(route->isActive());
    EXPECT_EQ(dismissed, 0);

    // Gone before its first frame: nothing is ever pushed.
    auto early = makeDialog(true);
    // The push requested at completion is still waiting when the controller goes, and must lapse
    // with it. The one push counted belongs to the first dialog.
    early.reset();
    frames.tick();
    EXPECT_EQ(stack.pushes, 1);
}

} // namespace
} // namespace varnel::vexa_kit
