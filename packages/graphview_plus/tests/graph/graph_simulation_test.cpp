// The force layout: exact forces on small fixtures, cooling, pins, a long run that must stay on the
// canvas, and coincident nodes (including a zero jitter draw).

#include "graphview_plus/graph/graph_simulation.h"
#include "graphview_plus/tests/graph/scripted_random.h"

#include <QLineF>
#include <cmath>
#include <gtest/gtest.h>

namespace varnel::graphview_plus {
namespace {

using testing::makeNode;
using testing::scriptedRandom;

// A node past its fade-in, since the simulation is handed its nodes directly here and no
// controller raises their reveal.
GraphNodePtr shown(const QString& id, double radius, QPointF position)
{
    auto node = makeNode(id, radius, position);
    node->reveal = 1;
    return node;
}

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Per node, repulsion is 320 / 100 × (1 - 100 / 375) = 2.3467 and gravity takes back 0.003 × 50 =
// 0.15. The remaining 2.1967, times the cooled alpha 0.9772 and the retention 0.6, is the
// 1.2879496 expected. The forces mirror each other, so recentring has nothing to shift, and at 100
// apart the nodes are well clear of the overlap distance of 26.
TEST(GraphSimulation, OneTickOfAPairAppliesRepulsionGravityAndRetention)
{
    GraphSimulation simulation(scriptedRandom());
    auto a = shown("a", 10, {-50, 0});
    auto b = shown("b", 10, {50, 0});
    simulation.nodes() = {a, b};

    EXPECT_TRUE(simulation.tick());
    EXPECT_DOUBLE_EQ(simulation.alpha(), 1 - 0.0228);
    EXPECT_NEAR(a->position.x(), -51.2879496, 1e-9);
    EXPECT_NEAR(b->position.x(), 51.2879496, 1e-9);
    EXPECT_NEAR(a->velocity.x(), -1.2879496, 1e-9);
    EXPECT_EQ(a->position.y(), 0);
}

TEST(GraphSimulation, OneTickOfALinkWeighsTheEndsByDegreeAndRecentres)
{
    GraphSimulation simulation(scriptedRandom());
    auto root = shown("project", 120, {0, 0});
    auto leaf = shown("s1", 80, {300, 0});
    // Three more links to hidden leaves: they count for the root's degree but pull nothing.
    QList<GraphEdge> edges{{root, leaf}};
    // These ends appear in the edges but not in nodes(), which gives the root a degree of 4
    // against the leaf's 1.
    for (const char* id : {"s2", "s3", "s4"})
        edges.append({root, makeNode(id)});
    simulation.nodes() = {root, leaf};
    simulation.setEdges(edges);

    simulation.tick();
    // The gap shrinks from 300 to about 239.3. The exact figures pin the whole order of the tick's
    // steps, so a reordering shows up here even if the layout still looks right.
    EXPECT_NEAR(root->position.x(), -138.09930634746289, 1e-9);
    EXPECT_NEAR(leaf->position.x(), 101.21285898985155, 1e-9);
}

TEST(GraphSimulation, ACooledSimulationStaysStillUntilATargetHeatsIt)
{
    GraphSimulation simulation(scriptedRandom());
    auto a = shown("a", 80, {0, 0});
    // About 32 from the other node, where 96 is the required distance, so any tick that does run
    // must move it.
    auto b = shown("b", 80, {30, 10});
    a->velocity = {2, 2};
    simulation.nodes() = {a, b};
    // Just under kAlphaMin, 0.001. A cold tick has to leave everything alone: positions,
    // velocities and alpha itself.
    simulation.setAlpha(0.0009);

    EXPECT_FALSE(simulation.tick());
    EXPECT_EQ(a->position, QPointF(0, 0));
    EXPECT_EQ(a->velocity, QPointF(2, 2));
    EXPECT_EQ(b->position, QPointF(30, 10));
    EXPECT_EQ(simulation.alpha(), 0.0009);

    simulation.setAlphaTarget(0.3);
    EXPECT_TRUE(simulation.tick());
    // The step covers 0.0228 of the way to the target: 0.0009 + 0.2991 × 0.0228 is about 0.0077,
    // which is above the stop threshold again.
    EXPECT_DOUBLE_EQ(simulation.alpha(), 0.0009 + (0.3 - 0.0009) * 0.0228);
    EXPECT_NE(b->position, QPointF(30, 10));
}

TEST(GraphSimulation, ReheatOnlyRaises)
{
    // The default generator will do, as no tick runs and so nothing depends on a draw.
    GraphSimulation simulation;
    simulation.setAlpha(0.5);
    simulation.reheat(0.3);
    EXPECT_EQ(simulation.alpha(), 0.5);
    simulation.reheat(0.8);
    EXPECT_EQ(simulation.alpha(), 0.8);
}

TEST(GraphSimulation, APinnedNodeKeepsItsPlaceAndZeroVelocityWhileOthersMove)
{
    GraphSimulation simulation(scriptedRandom());
    auto pinned = shown("pinned", 80, {100, -40});
    pinned->pinned = true;
    pinned->velocity = {9, 9};
    // Only 20 from the pinned node, so the whole correction has to be made by this one.
    auto near = shown("near", 80, {120, -40});
    auto other = shown("other", 80, {-200, 150});
    simulation.nodes() = {near, pinned, other};
    // The link pulls at the pinned node too, which must not give way to it.
    simulation.setEdges({{pinned, other}});

    for (int i = 0; i < 50; ++i) {
        simulation.tick();
        // Checked after each tick, because a drift that was later undone would not show at the
        // end.
        ASSERT_EQ(pinned->position, QPointF(100, -40)) << "tick " << i;
        ASSERT_EQ(pinned->velocity, QPointF()) << "tick " << i;
    }
    EXPECT_GE(QLineF(near->position, pinned->position).length(), 96 - 1e-9) << "pushed clear of the pinned node";
}

TEST(GraphSimulation, ATenNodeStarStaysFiniteOnTheCanvasAndSpreadsOut)
{
    GraphSimulation simulation(scriptedRandom());
    auto root = shown("project", 120, {5, -3});
    QList<GraphEdge> edges;
    simulation.nodes().append(root);
    for (int i = 0; i < 9; ++i) {
        // The integer division gives the row: the leaves start on a 3 by 3 grid with a spacing of
        // 2, all overlapping one another and the root.
        auto leaf = shown(QString::number(i), 80, {double(i % 3) * 2, double(i / 3) * 2});
        simulation.nodes().append(leaf);
        edges.append({root, leaf});
    }
    simulation.setEdges(edges);

    // Alpha shrinks by a factor of 0.9772 per tick and falls below 0.001 after about 300, so 500
    // ticks leave a wide reserve.
    for (int i = 0; i < 500; ++i)
        simulation.tick();
    EXPECT_FALSE(simulation.tick()) << "cooled below the stop threshold";
    const QList<GraphNodePtr>& nodes = simulation.nodes();
    for (const GraphNodePtr& node : nodes) {
        ASSERT_TRUE(finite(node->position)) << node->id.toStdString();
        EXPECT_LE(std::abs(node->position.x()), 424) << node->id.toStdString();
        EXPECT_LE(std::abs(node->position.y()), 390) << node->id.toStdString();
    }
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        for (qsizetype j = i + 1; j < nodes.size(); ++j) {
            // The radius fields count by half, as in the layout: a root and a leaf need 120 / 2 +
            // 80 / 2 + 16 = 116, two leaves 96. The check allows a slack of 1.
            const double minimum = (nodes[i]->radius + nodes[j]->radius) / 2 + 16;
            EXPECT_GE(QLineF(nodes[i]->position, nodes[j]->position).length(), minimum - 1)
                << nodes[i]->id.toStdString() << " and " << nodes[j]->id.toStdString();
        }
    }
}

TEST(GraphSimulation, ANodeThrownOffTheCanvasStopsAtItsEdge)
{
    GraphSimulation simulation(scriptedRandom());
    // The pinned node keeps the layout from being recentred, so the clamp alone decides.
    auto pinned = shown("pinned", 10, {0, 0});
    pinned->pinned = true;
    auto far = shown("far", 10, {600, -500});
    // Points further outward. The clamp must clear it along with correcting the position.
    far->velocity = {50, -50};
    simulation.nodes() = {pinned, far};
    simulation.tick();
    EXPECT_EQ(far->position, QPointF(424, -390));
    EXPECT_EQ(far->velocity, QPointF());
}

TEST(GraphSimulation, CoincidentNodesSeparateWithoutNaN)
{
    struct Case {
        const char* name;
        UniformRandom random;
    };
    // A draw of 0.5 is a jitter of exactly 0. The second case recovers once its four draws are
    // used up and the seeded stream takes over. The third never yields any other value, so the
    // nodes have to part without help from chance.
    const Case cases[] = {
        {"random jitter", scriptedRandom()},
        {"a zero jitter drawn first", scriptedRandom({0.5, 0.5, 0.5, 0.5})},
        {"a generator stuck at the centre", scriptedRandom({}, 0.5)},
    };
    for (const Case& c : cases) {
        // Copying the function shares its replay state, so each case's script serves for a single
        // run.
        GraphSimulation simulation(c.random);
        auto a = shown("a", 80, {10, 10});
        auto b = shown("b", 80, {10, 10});
        simulation.nodes() = {a, b};
        simulation.setEdges({{a, b}});
        for (int i = 0; i < 5; ++i)
            simulation.tick();
        ASSERT_TRUE(finite(a->position) && finite(b->position)) << c.name;
        ASSERT_TRUE(finite(a->velocity) && finite(b->velocity)) << c.name;
        EXPECT_GE(QLineF(a->position, b->position).length(), 96 - 1e-6) << c.name;
    }
}

} // namespace
} // namespace varnel::graphview_plus
