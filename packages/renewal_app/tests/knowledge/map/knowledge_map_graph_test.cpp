// The document map's graph as the page makes it after a load, on a real graph controller and map
// motion: the nine nodes and their places, the swirl of a first load and the pulse of a later one,
// places kept across loads, and what the edge painter draws of it.

#include "renewal_app/knowledge/map/knowledge_map_edges.h"
#include "renewal_app/knowledge/map/knowledge_map_sections.h"

#include "base/testing/fake_time.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using graphview_plus::GraphNodePtr;

// Joins a real controller and motion to a hand-driven clock, so a test decides when each frame
// happens and what time it sees.
class KnowledgeMapGraphTest : public ::testing::Test {
protected:
    // With physics on, the simulation could shift the nodes and the exact positions below would
    // not hold.
    KnowledgeMapGraphTest() { controller.setPhysicsEnabled(false); }

    // The place on screen, which differs from the node's own position while the motion still
    // carries an offset. The id must exist, since the node is dereferenced unchecked.
    QPointF drawnAt(const QString& id) const { return motion.positionOf(*controller.nodeById(id)); }
    // Returns a pointer into the given picture, so the picture must outlive it. Null means that no
    // edge to that node was drawn.
    const KnowledgeMapEdgeStroke* strokeTo(const KnowledgeMapEdgePicture& picture, const QString& id) const
    {
        for (const KnowledgeMapEdgeStroke& stroke : picture.edges)
            if (stroke.nodeId == id)
                return &stroke;
        return nullptr;
    }
    // Frames of the fake clock until the motion rests.
    void runToRest()
    {
        // The cap of 600 frames of 16 ms, 9.6 s of fake time, turns a motion that never settles
        // into a failed assertion instead of a hang.
        for (int i = 0; i < 600 && motion.ticking(); ++i) {
            time.advance(std::chrono::milliseconds(16));
            frames.tick();
        }
        ASSERT_FALSE(motion.ticking());
    }

    // Order matters here: the scheduler takes the frame source, and the motion takes the
    // controller, the scheduler and the clock, so each must be constructed first and destroyed
    // later.
    varnel::testing::FakeTime time;
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler{&frames};
    graphview_plus::GraphController controller;
    KnowledgeMapMotion motion{controller, [](const QString& id) { return knowledgeMapMinNodeSize(id); }, &scheduler, time};
};

TEST_F(KnowledgeMapGraphTest, MakesTheProjectAndItsEightSectionsAtTheirPlaces)
{
    // The label comes from the last folder of the path, with the trailing slash ignored and the
    // space kept. The final false says that the map is not on screen.
    buildKnowledgeMapGraph(controller, motion, QStringLiteral("/work/가게 앱/"), false);
    ASSERT_EQ(controller.nodesById().size(), 9);
    EXPECT_TRUE(controller.revealQueue().isEmpty()) << "every node is shown before the next frame";
    const GraphNodePtr project = controller.nodeById(QStringLiteral("project"));
    EXPECT_EQ(project->label, u"가게 앱");
    EXPECT_EQ(project->radius, 120);
    EXPECT_EQ(project->position, QPointF(0, 0));
    const QStringList labels{"01 제품 개요", "02 정보구조", "03 기능", "04 워크플로", "05 데이터", "06 규칙", "07 결정 기록", "08 열린 질문"};
    // Offsets from the project node, with y growing downwards, so section 1 at (0, -250) is
    // straight above it. Index i matches the id section-i and the entries of the other two lists.
    const QList<QPointF> places{{-260, -190}, {0, -250}, {260, -190}, {320, 40}, {240, 230}, {0, 280}, {-240, 230}, {-320, 30}};
    const QList<double> widths{100, 100, 74, 98, 86, 76, 100, 112};
    for (int i = 0; i < 8; ++i) {
        const GraphNodePtr section = controller.nodeById(QStringLiteral("section-%1").arg(i));
        ASSERT_TRUE(section) << i;
        EXPECT_EQ(section->label, labels[i]);
        EXPECT_EQ(section->radius, 80);
        EXPECT_EQ(section->position, places[i]) << i;
        EXPECT_EQ(section->reveal, 1);
        EXPECT_EQ(knowledgeMapMinNodeSize(section->id), QSizeF(widths[i], 44));
    }
    EXPECT_EQ(knowledgeMapMinNodeSize(QStringLiteral("project")), QSizeF(120, 120));
    ASSERT_EQ(controller.simulation().edges().size(), 8);
    for (const graphview_plus::GraphEdge& edge : controller.simulation().edges())
        EXPECT_EQ(edge.source, project);
    EXPECT_FALSE(motion.ticking()) << "nothing moves while the map is hidden";

    // A second build without a folder reuses the same controller and must replace the old label
    // with the generic one.
    buildKnowledgeMapGraph(controller, motion, std::nullopt, false);
    EXPECT_EQ(controller.nodeById(QStringLiteral("project"))->label, u"프로젝트");
}

TEST_F(KnowledgeMapGraphTest, TheFirstLoadOnScreenSwirlsFromTheProjectAndALaterOnePulsesKeepingDraggedPlaces)
{
    buildKnowledgeMapGraph(controller, motion, QStringLiteral("/work/shop"), true);
    ASSERT_TRUE(motion.ticking());
    // Compares drawn places, not node positions: the nodes already own their final places and only
    // the motion's offsets hold them at the centre.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(drawnAt(QStringLiteral("section-%1").arg(i)), drawnAt(QStringLiteral("project"))) << "starts on top of the project node";
    runToRest();
    EXPECT_EQ(drawnAt(QStringLiteral("section-2")), QPointF(260, -190));

    // A person drags "03 기능" elsewhere, then the same project is read again.
    GraphNodePtr features = controller.nodeById(QStringLiteral("section-2"));
    motion.beginDrag(*features);
    motion.dragBy(*features, QPointF(-40, 90));
    motion.endDrag(*features);
    // The drag and its release leave easing to finish. Resting first makes sure that the pulse
    // below starts from a still map.
    runToRest();
    const QPointF dragged = features->position;
    // Guards the later comparison: had the drag done nothing, keeping the dragged place would
    // prove nothing.
    ASSERT_NE(dragged, QPointF(260, -190));

    buildKnowledgeMapGraph(controller, motion, QStringLiteral("/work/shop"), true);
    // A pulse starts its ring at 0 at once, whereas a first load's ring starts below 0 because it
    // waits.
    EXPECT_EQ(motion.ringProgress(), 0) << "the pulse's ring";
    EXPECT_LT(motion.bodyOf(QStringLiteral("section-0"))->pulsePhase, 1);
    EXPECT_EQ(controller.nodeById(QStringLiteral("section-2"))->position, dragged);
    EXPECT_EQ(drawnAt(QStringLiteral("section-5")), QPointF(0, 280)) << "a pulse moves no node";
}

TEST_F(KnowledgeMapGraphTest, AnEdgeToANodeNotYetAppearingIsLeftOutAndAFullyDimmedOneIsDrawnAtFortyPercent)
{
    // The controller is still empty here, so the picture must cope with a missing project node
    // without dereferencing it.
    EXPECT_TRUE(knowledgeMapEdgePicture(controller, motion).edges.isEmpty()) << "nothing without a project node";
    EXPECT_FALSE(knowledgeMapEdgePicture(controller, motion).ring);

    buildKnowledgeMapGraph(controller, motion, QStringLiteral("/work/shop"), true);
    const KnowledgeMapEdgePicture swirling = knowledgeMapEdgePicture(controller, motion);
    EXPECT_TRUE(swirling.edges.isEmpty()) << "no section has begun to appear";
    // Negative progress is the ring's waiting time. The loop stops at the first frame on which the
    // ring may be drawn.
    while (motion.ringProgress() < 0) {
        time.advance(std::chrono::milliseconds(16));
        frames.tick();
    }
    const std::optional<KnowledgeMapRing> ring = knowledgeMapEdgePicture(controller, motion).ring;
    ASSERT_TRUE(ring) << "the ring grows once its wait is over";
    EXPECT_EQ(ring->center, kKnowledgeMapOrigin);
    EXPECT_GE(ring->radius, 60);
    runToRest();

    // Hovering one section makes it the focus and dims the others. The easing has to end before
    // exact alphas can be compared.
    motion.hover(QStringLiteral("section-3"), true);
    runToRest();
    const KnowledgeMapEdgePicture hovered = knowledgeMapEdgePicture(controller, motion);
    ASSERT_EQ(hovered.edges.size(), 8);
    const KnowledgeMapEdgeStroke* other = strokeTo(hovered, QStringLiteral("section-0"));
    const KnowledgeMapEdgeStroke* focus = strokeTo(hovered, QStringLiteral("section-3"));
    // Both pointers are read below, so a missing stroke must end the test here.
    ASSERT_TRUE(other && focus);
    // A full dim of 1 takes away 0.6 of the opacity, which leaves 0.4.
    EXPECT_DOUBLE_EQ(other->alpha, 0.4);
    EXPECT_DOUBLE_EQ(focus->alpha, 1);
    EXPECT_GT(focus->highlight, 0) << "the hovered node's edge is highlighted";
    EXPECT_EQ(other->highlight, 0);
    EXPECT_EQ(other->path.elementAt(0), kKnowledgeMapOrigin) << "edges start at the project node's centre";
    // The path ends at the section's centre, in canvas coordinates: the map's origin plus the
    // node's own position.
    EXPECT_EQ(QPointF(other->path.currentPosition()), kKnowledgeMapOrigin + QPointF(-260, -190));

    // Painting the picture touches the pixels along the edges and leaves the rest clear.
    QImage image(848, 780, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintKnowledgeMapEdges(painter, hovered);
    painter.end();
    // Halfway between the two centres, at the origin plus (160, 20). The edge to section-3 must
    // pass there, while the pixel checked in the bottom left corner lies away from all eight
    // edges.
    const QPointF middle = (kKnowledgeMapOrigin + kKnowledgeMapOrigin + QPointF(320, 40)) / 2;
    EXPECT_GT(qAlpha(image.pixel(middle.toPoint())), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 770)), 0);
}

} // namespace
} // namespace varnel::renewal_app
