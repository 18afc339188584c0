// The document map's motion, on a real graph controller, stepped by hand: frames from a manual
// source timed by a fake clock, or `advance` directly.

#include "renewal_app/knowledge/map/knowledge_map_motion.h"

#include "base/testing/fake_time.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QLineF>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using graphview_plus::GraphController;
using graphview_plus::GraphLink;
using graphview_plus::GraphNode;
using graphview_plus::GraphNodePtr;

// Round sizes keep the overlap sums in the drag tests easy: a section reaches 80 to each side and
// 30 up and down from its centre.
const QSizeF kRootSize(200, 200);
const QSizeF kSectionSize(160, 60);

struct Section {
    QString id;
    QPointF position;
};

// Tests build a small map with buildMap, start a motion, then move time with frame or runUntilRest
// and read the bodies.
class KnowledgeMapMotionTest : public ::testing::Test {
protected:
    KnowledgeMapMotionTest()
    {
        controller.setPhysicsEnabled(false);
    }

    // The map as the page builds it: the root and its sections, all revealed by the controller's
    // steps, then placed by hand.
    void buildMap(const QList<Section>& sections, std::optional<QPointF> root = QPointF())
    {
        QList<GraphNodePtr> nodes;
        QList<GraphLink> links;
        // Without a root there are no links either, which gives the rootless map that one test
        // needs.
        if (root)
            nodes.append(std::make_shared<GraphNode>(KnowledgeMapMotion::kRootId, "Project", 120));
        for (const Section& section : sections) {
            nodes.append(std::make_shared<GraphNode>(section.id, section.id, 80));
            if (root)
                links.append({KnowledgeMapMotion::kRootId, section.id});
        }
        controller.setGraph(links, nodes);
        // The controller reveals nodes step by step, so a single step might leave some out. The
        // count is asserted afterwards.
        for (int i = 0; i < 100; ++i)
            controller.step();
        ASSERT_EQ(controller.simulation().nodes().size(), nodes.size());
        // Places are set only after the steps, so nothing the controller does while revealing can
        // change them.
        if (root)
            node(KnowledgeMapMotion::kRootId).position = *root;
        for (const Section& section : sections)
            node(section.id).position = section.position;
    }

    GraphNode& node(const QString& id) { return *controller.nodeById(id); }
    // Fails the test when the motion has no body for the id, yet still returns something readable,
    // so the caller doesn't dereference null.
    const KnowledgeMapBody& body(const QString& id)
    {
        const KnowledgeMapBody* found = motion.bodyOf(id);
        EXPECT_NE(found, nullptr) << id.toStdString();
        // Static, because the returned reference has to outlive the call.
        static const KnowledgeMapBody none;
        return found ? *found : none;
    }

    // Advances the clock before the tick, so the motion sees the new time. The duration is rounded
    // to whole microseconds, which is why ages are compared with a tolerance after real frames.
    void frame(double seconds)
    {
        time.advance(std::chrono::microseconds(std::llround(seconds * 1e6)));
        frames.tick();
    }

    // Frames of 1/60 s until the ticker stops; the simulated seconds it took.
    double runUntilRest(double limit = 5)
    {
        // The limit ends the loop on a motion that never rests. The caller must then check
        // ticking() itself, as the returned time alone doesn't tell the two endings apart.
        double elapsed = 0;
        while (motion.ticking() && elapsed < limit) {
            frame(1.0 / 60);
            elapsed += 1.0 / 60;
        }
        return elapsed;
    }

    // Each member is handed to a later one, so this order keeps the pointers and references inside
    // the motion valid until it is destroyed.
    varnel::testing::FakeTime time;
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler{&frames};
    GraphController controller;
    KnowledgeMapMotion motion{controller,
                              [](const QString& id) { return id == KnowledgeMapMotion::kRootId ? kRootSize : kSectionSize; },
                              &scheduler, time};
};

// The nine-node map: the root and eight sections around it, listed out of clockwise order.
const QList<Section> kEightSections{
    {"left", {-300, 0}},       {"up", {0, -300}},          {"down", {0, 300}},        {"right", {300, 0}},
    {"upLeft", {-200, -200}},  {"downRight", {200, 200}},  {"upRight", {200, -200}},  {"downLeft", {-200, 200}},
};
// The order in which the motion should stagger the sections: by angle from straight up, whatever
// their order in the graph. Tests use the index in this list as the stagger number.
const QStringList kClockwise{"up", "upRight", "right", "downRight", "down", "downLeft", "left", "upLeft"};

// Rest is checked exactly, without tolerance, since the motion must snap to its end values and not
// merely come close. Any hover or drag still in force is allowed for through looks().
void expectAtRest(const KnowledgeMapMotion& motion, const GraphController& controller)
{
    EXPECT_EQ(motion.ringProgress(), 1);
    for (const GraphNodePtr& node : controller.simulation().nodes()) {
        const KnowledgeMapBody* body = motion.bodyOf(node->id);
        ASSERT_NE(body, nullptr) << node->id.toStdString();
        const KnowledgeMapMotion::Looks looks = motion.looks(node->id);
        // The offset is compared with its target and not with zero, because a node pushed aside by
        // a drag rests away from its own position.
        EXPECT_EQ(body->offset, body->target) << node->id.toStdString();
        EXPECT_TRUE(body->velocity.isNull() && body->bend.isNull() && body->bendVelocity.isNull()) << node->id.toStdString();
        EXPECT_EQ(body->delay, 0);
        EXPECT_EQ(body->appear(), 1);
        EXPECT_EQ(body->pulsePhase, 1);
        EXPECT_EQ((KnowledgeMapMotion::Looks{body->dim, body->lift, body->link}), looks) << node->id.toStdString();
        // A fully dimmed node keeps 1 - 0.6 = 0.4 of its opacity, an undimmed one all of it.
        EXPECT_EQ(motion.opacityOf(node->id), 1 - 0.6 * looks.dim);
    }
}

TEST_F(KnowledgeMapMotionTest, RevealSwirlsSectionsInClockwiseFromStraightUpWithStaggeredStarts)
{
    buildMap(kEightSections);
    motion.reveal();
    for (qsizetype i = 0; i < kClockwise.size(); ++i) {
        const KnowledgeMapBody& b = body(kClockwise[i]);
        // Up waits 0.1 s, upRight 0.15 s and so on to upLeft at 0.45 s.
        EXPECT_NEAR(b.delay, 0.1 + 0.05 * double(i), 1e-12) << kClockwise[i].toStdString();
        EXPECT_EQ(b.duration, 0.38);
        // The drawn place is position plus offset, so the negated position puts a section at the
        // root's centre, (0, 0).
        EXPECT_EQ(b.offset, -node(kClockwise[i]).position) << "starts on top of the root";
        EXPECT_EQ(motion.positionOf(node(kClockwise[i])), QPointF());
    }
    // With y pointing down, clockwise at the top means rightwards and clockwise at the right means
    // downwards. That sideways start is what makes the paths curve.
    EXPECT_EQ(body("up").velocity, QPointF(150, 0)) << "the clockwise tangent";
    EXPECT_EQ(body("right").velocity, QPointF(0, 150));
    EXPECT_EQ(body(KnowledgeMapMotion::kRootId).duration, 0.42);
    EXPECT_EQ(body(KnowledgeMapMotion::kRootId).age, 0);
    // The ring waits 0.12 s and then runs for 0.95 s. Its wait is kept as negative progress, here
    // about -0.126.
    EXPECT_NEAR(motion.ringProgress(), -0.12 / 0.95, 1e-12);

    // Which sections have begun to move, a little after each start.
    const auto started = [this] {
        QStringList ids;
        for (const QString& id : kClockwise) {
            if (body(id).age > 0)
                ids.append(id);
        }
        return ids;
    };
    // Stepped directly, without frames, to stop just short of the first start at 0.1 s.
    motion.advance(0.09);
    EXPECT_EQ(started(), QStringList());
    EXPECT_EQ(motion.positionOf(node("up")), QPointF()) << "a waiting section does not move";
    EXPECT_GT(body(KnowledgeMapMotion::kRootId).age, 0) << "the root grows at once";
    for (qsizetype i = 0; i < kClockwise.size(); ++i) {
        // The first step reaches 0.11 s and each later one adds a stagger of 0.05 s, so every
        // check falls 0.01 s after one more section's start.
        motion.advance(i == 0 ? 0.02 : 0.05);
        EXPECT_EQ(started(), kClockwise.mid(0, i + 1)) << "at " << 0.11 + 0.05 * double(i) << " s";
    }
    EXPECT_NE(motion.positionOf(node("up")), QPointF());
}

TEST_F(KnowledgeMapMotionTest, ARevealOfTheNineNodeMapComesToRestByItselfExactly)
{
    buildMap(kEightSections);
    QSignalSpy changed(&motion, &KnowledgeMapMotion::changed);
    motion.reveal();
    ASSERT_TRUE(motion.ticking());
    const double took = runUntilRest();
    EXPECT_FALSE(motion.ticking()) << "still moving after " << took << " s";
    // The last section waits 0.45 s and takes 0.38 s to appear, so rest before 0.83 s would mean
    // that the reveal was cut short.
    EXPECT_GT(took, 0.1 + 0.05 * 7 + 0.38) << "not before the last section has appeared";
    EXPECT_GT(changed.count(), 10);
    expectAtRest(motion, controller);
    for (const Section& section : kEightSections)
        EXPECT_EQ(motion.positionOf(node(section.id)), section.position) << section.id.toStdString();

    // The count is taken at rest. One more tick must add nothing, and the frame source must have
    // been let go.
    const int frameCount = int(changed.count());
    frame(1.0 / 60);
    EXPECT_EQ(changed.count(), frameCount) << "no frame runs at rest";
    EXPECT_FALSE(frames.active());
}

TEST_F(KnowledgeMapMotionTest, TheFirstFrameAfterAWakeOnlyMarksTheTimeAndLongGapsAreCapped)
{
    buildMap(kEightSections);
    QSignalSpy changed(&motion, &KnowledgeMapMotion::changed);
    motion.reveal();

    // The motion has no earlier frame to measure from, so these 0.3 s must not count as simulated
    // time. Otherwise a long idle spell would skip the start of the reveal.
    frame(0.3);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(body(KnowledgeMapMotion::kRootId).age, 0);

    // The first real step. Its full second is cut to 0.25 s for the root's age and for the ring
    // alike, so the two stay in step.
    frame(1.0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NEAR(body(KnowledgeMapMotion::kRootId).age, 0.25, 1e-9) << "a one-second gap is stepped as 0.25 s";
    EXPECT_NEAR(motion.ringProgress(), (-0.12 + 0.25) / 0.95, 1e-9);

    // The cut time is not caught up later: 0.25 + 0.02 gives 0.27.
    frame(0.02);
    EXPECT_NEAR(body(KnowledgeMapMotion::kRootId).age, 0.27, 1e-9);
}

TEST_F(KnowledgeMapMotionTest, ReducedMotionRestsAtOnce)
{
    buildMap(kEightSections);
    motion.setReduceMotion(true);
    QSignalSpy changed(&motion, &KnowledgeMapMotion::changed);
    motion.reveal();
    EXPECT_FALSE(motion.ticking());
    // Listeners still need one signal to draw the final state, although no frame will run.
    EXPECT_EQ(changed.count(), 1);
    expectAtRest(motion, controller);
    for (const Section& section : kEightSections) {
        EXPECT_EQ(motion.positionOf(node(section.id)), section.position);
        EXPECT_EQ(motion.scaleOf(section.id), 1);
    }

    // Normally a pulse puts the ring at 0 and starts the ticker. With reduced motion it must leave
    // the ring finished and the bodies past their pulse.
    motion.pulse();
    EXPECT_FALSE(motion.ticking());
    EXPECT_EQ(motion.ringProgress(), 1);
    EXPECT_EQ(body("up").pulsePhase, 1);

    // A motion already running snaps to rest at its next step.
    motion.setReduceMotion(false);
    motion.reveal();
    // The first frame only marks the time, the second moves things. Both are needed before the
    // switch can interrupt a motion under way.
    frame(0);
    frame(1.0 / 60);
    ASSERT_TRUE(motion.ticking());
    motion.setReduceMotion(true);
    frame(1.0 / 60);
    EXPECT_FALSE(motion.ticking());
    expectAtRest(motion, controller);
}

TEST_F(KnowledgeMapMotionTest, PulseStaggersAlongTheClockwiseOrderWithoutMovingNodes)
{
    buildMap(kEightSections);
    motion.pulse();
    EXPECT_TRUE(motion.ticking());
    EXPECT_EQ(motion.ringProgress(), 0);
    for (qsizetype i = 0; i < kClockwise.size(); ++i)
        EXPECT_NEAR(body(kClockwise[i]).pulsePhase, -0.035 * double(i) / 0.6, 1e-12) << kClockwise[i].toStdString();
    motion.advance(0.1);
    // Up has no delay, so 0.1 s takes it a sixth of the way through its pulse.
    EXPECT_NEAR(body("up").pulsePhase, 0.1 / 0.6, 1e-12);
    EXPECT_EQ(motion.positionOf(node("right")), QPointF(300, 0));
    runUntilRest();
    expectAtRest(motion, controller);
}

TEST_F(KnowledgeMapMotionTest, WithoutARootARevealSettlesAndAPulseIsIgnored)
{
    // Both nodes share one place, so a direction worked out from their distance would have zero
    // length.
    buildMap({{"a", {0, 0}}, {"b", {0, 0}}}, std::nullopt);
    motion.pulse();
    EXPECT_FALSE(motion.ticking());
    // Read through bodyOf and not body(), because null is the expected answer: an ignored pulse
    // makes no bodies.
    EXPECT_EQ(motion.bodyOf("a"), nullptr);
    // A reveal has no centre to start from here, but it must still leave bodies at rest, so the
    // nodes are shown in full.
    motion.reveal();
    EXPECT_FALSE(motion.ticking());
    expectAtRest(motion, controller);
    // Bends belong to edges from the root. Stepping without one must neither fail nor leave a
    // bend.
    motion.advance(0.1);
    EXPECT_EQ(body("a").bend, QPointF());
}

TEST_F(KnowledgeMapMotionTest, ANodeUnderTheDraggedOneStepsStraightUpAndTheDraggedOneNeverMovesAside)
{
    buildMap({{"held", {100, 100}}, {"under", {100, 100}}, {"far", {-300, -300}}});
    GraphNode& held = node("held");
    // Dragging pins the node, which keeps the controller from moving it while the person holds it.
    motion.beginDrag(held);
    EXPECT_EQ(motion.draggedId(), "held");
    EXPECT_TRUE(held.pinned);
    // Uses up the frame that only marks the time, so the 30 frames after it give a full half
    // second of motion.
    frame(0);
    for (int i = 0; i < 30; ++i)
        frame(1.0 / 60);

    // Half of each box's height, both ways, and the gap.
    const double overlap = 30 + 30 + 14;
    // The two centres coincide, so there is no direction to push in, and straight up by 30 + 30 +
    // 14 = 74 is the expected answer.
    EXPECT_EQ(body("under").target, QPointF(0, -overlap));
    EXPECT_EQ(body("under").offset.x(), 0);
    // Half a second needn't be enough to arrive, so only more than half of the way, 37, is asked
    // for.
    EXPECT_LT(body("under").offset.y(), -overlap / 2);
    // The push works one way. If the held node gave way too, it would slip from under the pointer.
    EXPECT_EQ(body("held").offset, QPointF());
    EXPECT_EQ(motion.positionOf(held), QPointF(100, 100));
    EXPECT_EQ(body("far").target, QPointF()) << "out of reach";

    motion.dragBy(held, {5, -3});
    frame(1.0 / 60);
    // A drag step goes into the node's own position and not into an offset, so the node stays
    // exactly under the pointer.
    EXPECT_EQ(held.position, QPointF(105, 97));
    EXPECT_EQ(motion.positionOf(held), held.position);
    EXPECT_EQ(body("held").offset, QPointF());
}

TEST_F(KnowledgeMapMotionTest, ADroppedNodeMovesAStillCoveredNeighbourWithoutAJump)
{
    // The root is put far away so that it takes no part. The neighbour lies only (10, 10) from the
    // held node, well inside its box.
    buildMap({{"held", {400, 300}}, {"near", {410, 310}}}, QPointF(-300, -300));
    GraphNode& held = node("held");
    GraphNode& near = node("near");
    motion.beginDrag(held);
    frame(0);
    frame(1.0 / 60);
    frame(1.0 / 60);
    // The release has to come while the neighbour carries an offset, or the check against a jump
    // would be too easy.
    ASSERT_FALSE(body("near").offset.isNull()) << "already stepping aside";

    // Taken before the release, because endDrag rewrites the neighbour's position.
    const QPointF seen = motion.positionOf(near);
    motion.endDrag(held);
    EXPECT_EQ(motion.draggedId(), std::nullopt);
    EXPECT_FALSE(held.pinned);
    EXPECT_EQ(near.position, QPointF(424, 390)) << "moved out of the way, kept on the canvas";
    // The position changes at once, and the offset takes up the difference so that their sum stays
    // put. The target is back at zero, so the offset then fades and the node glides to its new
    // place.
    EXPECT_LT(QLineF(motion.positionOf(near), seen).length(), 1e-9) << "no jump on screen";
    EXPECT_EQ(body("near").target, QPointF());

    frame(1.0 / 60);
    // The whole distance still to glide. The first frame may cover less than a fifth of it.
    const double way = QLineF(seen, near.position).length();
    EXPECT_LT(QLineF(motion.positionOf(near), seen).length(), way / 5) << "it glides there over several frames";
    runUntilRest();
    EXPECT_FALSE(motion.ticking());
    EXPECT_EQ(motion.positionOf(near), QPointF(424, 390));
    EXPECT_EQ(motion.positionOf(held), QPointF(400, 300));
}

TEST_F(KnowledgeMapMotionTest, BeginDragTakesTheNodeWhereItIsSeen)
{
    buildMap(kEightSections);
    motion.reveal();
    frame(0);
    // Twenty frames are a third of a second: longer than this section's wait of 0.1 s, but too
    // short for it to have arrived.
    for (int i = 0; i < 20; ++i)
        frame(1.0 / 60);
    GraphNode& up = node("up");
    const QPointF seen = motion.positionOf(up);
    // Without this gap between the drawn and the own place, the check below would hold even if
    // beginDrag did nothing.
    ASSERT_NE(seen, up.position);
    motion.beginDrag(up);
    // The drawn place becomes the node's own, so it is held where the pointer met it instead of
    // leaping to its final place.
    EXPECT_EQ(up.position, seen);
    EXPECT_EQ(motion.positionOf(up), seen);
    // A section caught during its reveal must not go on waiting for its start.
    EXPECT_EQ(body("up").delay, 0);
}

TEST_F(KnowledgeMapMotionTest, AnEdgeBowsAgainstASidewaysDragAndStraightensAtRest)
{
    buildMap({{"up", {0, -200}}});
    GraphNode& up = node("up");
    motion.beginDrag(up);
    frame(0);
    // Ten units in each frame of 1/60 s is a steady 600 units per second to the right, across an
    // edge that runs straight up.
    for (int i = 0; i < 6; ++i) {
        motion.dragBy(up, {10, 0});
        frame(1.0 / 60);
    }
    EXPECT_LT(body("up").bend.x(), -5) << "the middle trails behind the rightward motion";
    motion.endDrag(up);
    // The spring has to come back to exactly zero, since a tiny leftover bend would keep the
    // ticker running.
    runUntilRest();
    EXPECT_FALSE(motion.ticking());
    EXPECT_EQ(body("up").bend, QPointF());
}

TEST_F(KnowledgeMapMotionTest, HoverLeavingAnotherNodeKeepsTheHover)
{
    buildMap(kEightSections);
    motion.hover("up", true);
    // When the pointer passes between nodes, the old node's leave may arrive after the new node's
    // enter. A leave therefore clears the hover only if it names the hovered node.
    motion.hover("down", false);
    EXPECT_EQ(motion.hoveredId(), "up");
    motion.hover("up", false);
    EXPECT_EQ(motion.hoveredId(), std::nullopt);
}

TEST_F(KnowledgeMapMotionTest, LooksFollowTheFocus)
{
    using Looks = KnowledgeMapMotion::Looks;
    const QString root = KnowledgeMapMotion::kRootId;
    struct Case {
        const char* name;
        std::optional<QString> hovered;
        std::optional<QString> dragged;
        QString id;
        Looks expected; // dim, lift, link
    };
    // A dragged node takes the focus from a hovered one, so the hovered section is dimmed but
    // keeps its lift of 0.6. Link is 1 for a section whose edge touches the focus, which includes
    // each section while the root is hovered. The root itself is not dimmed when a section has the
    // focus.
    const Case cases[] = {
        {"no focus", {}, {}, "up", {0, 0, 0}},
        {"the hovered section", "up", {}, "up", {0, 0.6, 1}},
        {"another section", "up", {}, "down", {1, 0, 0}},
        {"the root beside a hovered section", "up", {}, root, {0, 0, 0}},
        {"a section while the root is hovered", root, {}, "down", {0, 0, 1}},
        {"the hovered root", root, {}, root, {0, 0.6, 0}},
        {"the dragged section", "up", "down", "down", {0, 1, 1}},
        {"the hovered section while another is dragged", "up", "down", "up", {1, 0.6, 0}},
    };
    buildMap(kEightSections);
    // The cases share one map, so each undoes its hover and drag before the next one sets its own.
    for (const Case& c : cases) {
        if (c.hovered)
            motion.hover(*c.hovered, true);
        if (c.dragged)
            motion.beginDrag(node(*c.dragged));
        EXPECT_EQ(motion.looks(c.id), c.expected) << c.name;
        if (c.dragged)
            motion.endDrag(node(*c.dragged));
        if (c.hovered)
            motion.hover(*c.hovered, false);
    }
}

TEST_F(KnowledgeMapMotionTest, HoverEasesTheLooksAndRestsExactlyOnThem)
{
    buildMap(kEightSections);
    // A node that the motion has not yet met is drawn at its plain size.
    EXPECT_EQ(motion.scaleOf("up"), 1) << "no body yet";
    motion.hover("up", true);
    // One frame to mark the time and one to move, which leaves the lift strictly between its start
    // and 0.6.
    frame(0);
    frame(1.0 / 60);
    EXPECT_GT(body("up").lift, 0);
    EXPECT_LT(body("up").lift, 0.6);
    EXPECT_GT(body("down").dim, 0);
    runUntilRest();
    EXPECT_FALSE(motion.ticking());
    EXPECT_EQ(motion.liftOf("up"), 0.6);
    // A growth of 0.06 per unit of lift gives 1 + 0.06 * 0.6 = 1.036.
    EXPECT_DOUBLE_EQ(motion.scaleOf("up"), 1.036);
    EXPECT_DOUBLE_EQ(motion.opacityOf("down"), 0.4);
    // The root is the other end of the highlighted edge, so it stays fully visible.
    EXPECT_EQ(motion.opacityOf(KnowledgeMapMotion::kRootId), 1);
}

TEST_F(KnowledgeMapMotionTest, ScaleAndOpacityGrowWithTheAppearance)
{
    buildMap(kEightSections);
    const QString root = KnowledgeMapMotion::kRootId;
    motion.reveal();
    // The root starts larger than the sections, and all of them start invisible, so their stacked
    // beginning is not seen.
    EXPECT_DOUBLE_EQ(motion.scaleOf(root), 0.72);
    EXPECT_DOUBLE_EQ(motion.scaleOf("up"), 0.86);
    EXPECT_EQ(motion.opacityOf(root), 0);
    EXPECT_EQ(motion.opacityOf("up"), 0);

    // Just past 0.147 s of the root's 0.42 s. The section above has by then waited 0.1 s and run
    // for only about 0.048 s, so it is still partly clear.
    motion.advance(0.42 * 0.35 + 0.001);
    EXPECT_EQ(motion.opacityOf(root), 1) << "the root is opaque after 35 % of its appearance";
    EXPECT_LT(motion.scaleOf(root), 1);
    EXPECT_LT(motion.opacityOf("up"), 1);

    // Ends the reveal at once, without further frames, with scale and opacity at their final
    // values.
    motion.settle();
    EXPECT_FALSE(motion.ticking());
    EXPECT_EQ(motion.scaleOf(root), 1);
    EXPECT_EQ(motion.opacityOf("up"), 1);
}

TEST_F(KnowledgeMapMotionTest, DisposeStopsTheTicker)
{
    buildMap(kEightSections);
    motion.reveal();
    // Makes sure that there is a running ticker for dispose to stop.
    ASSERT_TRUE(frames.active());
    motion.dispose();
    EXPECT_FALSE(motion.ticking());
    EXPECT_FALSE(frames.active());
    // Late calls may still arrive after disposal. They must not ask the scheduler for frames
    // again.
    motion.hover("up", true);
    motion.reveal();
    EXPECT_FALSE(motion.ticking());
    EXPECT_FALSE(frames.active());
}

} // namespace
} // namespace varnel::renewal_app
