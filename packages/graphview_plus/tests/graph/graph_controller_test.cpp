// The controller's reveal pacing, graph replacement, dragging and notifications, against replayed
// random draws.

#include "graphview_plus/graph/graph_controller.h"
#include "graphview_plus/tests/graph/scripted_random.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace varnel::graphview_plus {
namespace {

using testing::makeNode;
using testing::scriptedRandom;

// The root first, then a node on no edge, then seven sections linked to the root.
struct NineNodeStar {
    QList<GraphNodePtr> nodes;
    QList<GraphLink> links;

    // The unlinked node stands ahead of the sections, so a reveal that went by list order alone
    // would show it second. That makes the preference for linked nodes visible in the result.
    NineNodeStar()
    {
        nodes = {makeNode("project", 120), makeNode("lonely")};
        for (int i = 1; i <= 7; ++i) {
            const QString id = QStringLiteral("s%1").arg(i);
            nodes.append(makeNode(id));
            links.append({"project", id});
        }
    }
};

// Ids come in the order the nodes became visible, so comparing the list checks the order of reveal
// as well as its membership.
QStringList visibleIds(const GraphController& controller)
{
    QStringList ids;
    for (const GraphNodePtr& node : controller.simulation().nodes())
        ids.append(node->id);
    return ids;
}

// The u and v in the messages are the draws less 0.5. The root's 0.75 and 0.25 give 0.25 and
// -0.25, so 300u is 75 and a velocity of 4u is 1. The section's 1.0 and 0.5 give 0.5 and 0, hence
// an offset of (20, 0) and a velocity of (2, 0).
TEST(GraphController, RevealsOneOfNineNodesThenWaitsSevenCallsAndPrefersAVisibleNeighbour)
{
    // Draws: the root's offset (u, v), then the first section's.
    GraphController controller(scriptedRandom({0.75, 0.25, 1.0, 0.5}));
    controller.setPhysicsEnabled(false);
    NineNodeStar star;
    controller.setGraph(star.links, star.nodes);
    ASSERT_EQ(controller.revealQueue().size(), 9);

    EXPECT_TRUE(controller.revealStep());
    EXPECT_EQ(visibleIds(controller), QStringList{"project"}) << "nobody has a visible neighbour yet: the first in line";
    EXPECT_EQ(controller.revealCountdown(), 6);
    const GraphNode& root = *controller.nodeById("project");
    EXPECT_EQ(root.position, QPointF(75, -75)) << "(300u, 300v) without a neighbour";
    EXPECT_EQ(root.velocity, QPointF(1, -1));
    EXPECT_DOUBLE_EQ(root.reveal, 0.01);

    // Calls 2 to 7 use up the countdown of 6 without showing a node, yet they return true because
    // the root's fade still changes. The eighth call shows the next one.
    for (int call = 2; call <= 7; ++call) {
        EXPECT_TRUE(controller.revealStep()) << "the root is still fading in, call " << call;
        EXPECT_EQ(visibleIds(controller).size(), 1) << "call " << call;
    }
    EXPECT_TRUE(controller.revealStep());
    EXPECT_EQ(visibleIds(controller), (QStringList{"project", "s1"})) << "s1 has a visible neighbour, the lonely node has none";
    // The first call sets 0.01 and each of the seven calls after it adds 0.06, which makes 0.43.
    // The tolerance absorbs the rounding of repeated addition.
    EXPECT_NEAR(root.reveal, 0.01 + 7 * 0.06, 1e-12);
    const GraphNode& section = *controller.nodeById("s1");
    EXPECT_EQ(section.position, root.position + QPointF(20, 0)) << "the neighbour's place plus (40u, 40v)";
    EXPECT_EQ(section.velocity, QPointF(2, 0));
    EXPECT_EQ(controller.revealQueue().size(), 7);
    // Being passed over does not cost the lonely node its place: it stays at the head of the
    // queue.
    EXPECT_EQ(controller.revealQueue().first()->id, "lonely");
}

TEST(GraphController, RevealStepReportsNoChangeOnceEverythingIsShown)
{
    GraphController controller(scriptedRandom());
    controller.setGraph({}, {makeNode("a")});
    int calls = 0;
    // The bound turns a reveal that never settles into a failure instead of a hang. From 0.01 in
    // steps of 0.06 the fade needs about 17 further calls, far below 100.
    while (controller.revealStep())
        ASSERT_LT(++calls, 100);
    // Steps of 0.06 from 0.01 do not land on 1, so the exact comparison also checks that the fade
    // is capped there.
    EXPECT_EQ(controller.nodeById("a")->reveal, 1);
    EXPECT_TRUE(controller.revealQueue().isEmpty());
}

// 151 is the smallest count that makes both formulas turn: 151 / 75 just passes 2 and rounds up to
// 3, and the whole-number division 150 / 151 drops to 0, where the floor of 2 takes over.
TEST(GraphController, RevealBatchGrowsWithTheGraphAndCountdownKeepsItsFloor)
{
    GraphController controller(scriptedRandom());
    QList<GraphNodePtr> nodes;
    for (int i = 0; i < 151; ++i)
        nodes.append(makeNode(QString::number(i), 10));
    controller.setGraph({}, nodes);
    controller.revealStep();
    EXPECT_EQ(controller.simulation().nodes().size(), 3) << "ceil(151 / 75)";
    EXPECT_EQ(controller.revealCountdown(), 2) << "150 / 151 is 0, raised to 2";
}

TEST(GraphController, SetGraphKeepsAVisibleNodesStateAndQueuesEverythingElse)
{
    GraphController controller(scriptedRandom());
    QSignalSpy changed(&controller, &GraphController::changed);
    controller.setGraph({{"a", "b"}}, {makeNode("a"), makeNode("b")});
    controller.revealStep();
    ASSERT_EQ(visibleIds(controller), QStringList{"a"});
    // This refers to the first graph's object. The list that carried it in was a temporary, so the
    // reference must not be used once setGraph has replaced the node.
    GraphNode& old = *controller.nodeById("a");
    old.position = {12, -34};
    old.velocity = {1.5, 2.5};
    old.pinned = true;
    // Copied now because the old object may be gone by the time the new one is compared with it.
    const double reveal = old.reveal;

    auto fresh = makeNode("a", 80, {300, 300});
    auto newcomer = makeNode("c");
    // A reveal value on an incoming node that was not visible before must be discarded, so it
    // starts from something other than 0.
    newcomer->reveal = 0.7;
    auto hiddenBefore = makeNode("b");
    // Drops the notifications of the setup, so that the count below belongs to the replacement
    // alone.
    changed.clear();
    // The links mix two usable ones with one unknown target and one unknown source. The node list
    // puts c before b, and the queue is expected to follow that order.
    controller.setGraph({{"a", "c"}, {"a", "missing"}, {"gone", "c"}, {"b", "a"}}, {fresh, newcomer, hiddenBefore});

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller.nodeById("a"), fresh) << "the new object is the node from now on";
    EXPECT_EQ(fresh->position, QPointF(12, -34));
    EXPECT_EQ(fresh->velocity, QPointF(1.5, 2.5));
    EXPECT_TRUE(fresh->pinned);
    EXPECT_EQ(fresh->reveal, reveal);
    EXPECT_EQ(visibleIds(controller), QStringList{"a"});
    EXPECT_EQ(newcomer->reveal, 0);
    EXPECT_EQ(hiddenBefore->reveal, 0) << "b had not begun to appear, so it waits again";
    ASSERT_EQ(controller.revealQueue(), (QList<GraphNodePtr>{newcomer, hiddenBefore}));
    EXPECT_EQ(controller.nodeById("gone"), nullptr);

    // The edges must point at the new objects, not at the replaced ones, and keep both the order
    // and the direction of the links.
    const QList<GraphEdge>& edges = controller.simulation().edges();
    ASSERT_EQ(edges.size(), 2) << "links naming a missing id add no edge";
    EXPECT_EQ(edges[0].source, fresh);
    EXPECT_EQ(edges[0].target, newcomer);
    EXPECT_EQ(edges[1].source, hiddenBefore);
    EXPECT_EQ(edges[1].target, fresh);
}

// Replacing the graph halfway through a reveal restarts the layout at full heat, but the wait for
// the next node carries on from where it was instead of starting over.
TEST(GraphController, SetGraphHeatsTheSimulationAndLeavesTheCountdown)
{
    GraphController controller(scriptedRandom());
    controller.setGraph({}, {makeNode("a"), makeNode("b")});
    controller.revealStep();
    controller.simulation().setAlpha(0.2);
    controller.setGraph({}, {makeNode("a"), makeNode("b")});
    EXPECT_EQ(controller.simulation().alpha(), 1);
    EXPECT_EQ(controller.revealCountdown(), 6);
}

TEST(GraphController, DragToKeepsTheNodeOnTheCanvas)
{
    struct Case {
        QPointF to;
        QPointF expected;
    };
    // In turn: far outside on both axes, one unit outside, exactly on the edge, and inside. The
    // limits are the half extents of the canvas, 424 and 390.
    const Case cases[] = {
        {{1000, -1000}, {424, -390}},
        {{-425, 391}, {-424, 390}},
        {{424, -390}, {424, -390}},
        {{-12.5, 7.25}, {-12.5, 7.25}},
    };
    GraphController controller(scriptedRandom());
    controller.setGraph({}, {makeNode("a")});
    GraphNode& node = *controller.nodeById("a");
    QSignalSpy changed(&controller, &GraphController::changed);
    for (const Case& c : cases) {
        // Set again for each case, so that every call has a velocity to clear.
        node.velocity = {3, 4};
        controller.dragTo(node, c.to);
        EXPECT_EQ(node.position, c.expected) << c.to.x() << ", " << c.to.y();
        EXPECT_EQ(node.velocity, QPointF());
    }
    // One notification per call, including the two targets that needed no clamping.
    EXPECT_EQ(changed.count(), 4);
}

TEST(GraphController, DragHoldsTheNodeAndKeepsTheLayoutWarmUntilDropped)
{
    GraphController controller(scriptedRandom());
    controller.setGraph({}, {makeNode("a")});
    GraphNode& node = *controller.nodeById("a");
    node.velocity = {5, 5};
    // Colder than the drag's 0.3, so that beginDrag has to raise alpha as well as its target.
    controller.simulation().setAlpha(0.1);
    QSignalSpy changed(&controller, &GraphController::changed);

    controller.beginDrag(node);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(node.pinned);
    EXPECT_EQ(node.velocity, QPointF());
    EXPECT_EQ(controller.simulation().alphaTarget(), 0.3);
    EXPECT_EQ(controller.simulation().alpha(), 0.3);

    controller.endDrag(node);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(node.pinned);
    EXPECT_EQ(controller.simulation().alphaTarget(), 0);
    EXPECT_EQ(controller.simulation().alpha(), 0.3) << "it cools by ticking, not at once";
}

TEST(GraphController, PhysicsSwitchNotifiesOnlyOnAChange)
{
    GraphController controller(scriptedRandom());
    QSignalSpy changed(&controller, &GraphController::changed);
    controller.setPhysicsEnabled(false);
    // The repeated call sets the value already held and must stay silent. That the first call
    // notified shows physics starts out enabled.
    controller.setPhysicsEnabled(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(controller.physicsEnabled());
    // Goes through Qt's property system. Were the property not declared, Qt would merely attach a
    // dynamic one of that name, and neither the count nor physicsEnabled() would change.
    controller.setProperty("physicsEnabled", true);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(controller.physicsEnabled());
}

TEST(GraphController, StepRevealsReheatsAndTicksOnlyWithPhysics)
{
    for (const bool physics : {false, true}) {
        GraphController controller(scriptedRandom({0.5, 0.5}));
        controller.setPhysicsEnabled(physics);
        controller.setGraph({}, {makeNode("a")});
        // setGraph has just heated the layout to 1. Starting from 0 shows that the heat found
        // afterwards comes from the reveal inside step.
        controller.simulation().setAlpha(0);
        // Attached after the setup, whose own notifications would otherwise be counted.
        QSignalSpy changed(&controller, &GraphController::changed);

        controller.step();
        EXPECT_EQ(visibleIds(controller), QStringList{"a"});
        EXPECT_EQ(changed.count(), 0) << "a step is no notifying operation";
        const double heated = 0.3;
        // The reveal heats to 0.3 in both cases. With physics the tick then cools it once towards
        // 0, to 0.3 - 0.00684 = 0.29316.
        EXPECT_DOUBLE_EQ(controller.simulation().alpha(), physics ? heated - heated * 0.0228 : heated) << physics;
    }
}

TEST(GraphNode, TextFormNamesTheId)
{
    EXPECT_EQ(GraphNode("docs/a.md", "A", 80).toString(), "GraphNode(docs/a.md)");
}

} // namespace
} // namespace varnel::graphview_plus
