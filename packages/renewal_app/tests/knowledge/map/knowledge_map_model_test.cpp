// The document map's view state: the first layout's fit and the person's pan and zoom after it,
// the viewer held still while a node is dragged, the dragged node stacked above the project node,
// and the pointer handed to the motion and the page.

#include "renewal_app/knowledge/map/knowledge_map_model.h"
#include "renewal_app/knowledge/map/knowledge_map_sections.h"

#include "base/testing/fake_time.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// Wires the model to a resting nine-node map and records what it reports, so tests can act as the
// pointer and read the outcome.
class KnowledgeMapModelTest : public ::testing::Test {
protected:
    // The graph is built before attach, so the model meets all nine nodes at once. Building it as
    // hidden leaves the motion at rest, and no test begins in the middle of a swirl.
    KnowledgeMapModelTest()
    {
        controller.setPhysicsEnabled(false);
        buildKnowledgeMapGraph(controller, motion, QStringLiteral("/work/shop"), false);
        model.attach(&controller, &motion);
        // The callback plays the page's part: it notes the report and feeds the state back through
        // setDragging.
        model.setOnDragging([this](bool on) {
            dragging.append(on);
            model.setDragging(on);
        });
        model.setOnPress([this](const QString& id) { pressed.append(id); });
    }

    // The model holds pointers to the controller and the motion, so it is declared after them and
    // destroyed before them.
    varnel::testing::FakeTime time;
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler{&frames};
    graphview_plus::GraphController controller;
    KnowledgeMapMotion motion{controller, [](const QString& id) { return knowledgeMapMinNodeSize(id); }, &scheduler, time};
    KnowledgeMapModel model;
    QList<bool> dragging;
    QStringList pressed;
};

TEST_F(KnowledgeMapModelTest, TheFirstLayoutFitsTheWidthAndLaterOnesKeepTheScale)
{
    struct Case {
        double width;
        double zoom;
    };
    // The scale is the width over the canvas width of 848, held between 0.3 and 1. A width of 400
    // gives about 0.47, 200 would give 0.24 and is raised to 0.3, and 1200 would give 1.42 and is
    // lowered to 1.
    for (const Case c : {Case{400, 400.0 / 848}, Case{200, 0.3}, Case{1200, 1.0}}) {
        KnowledgeMapModel fresh;
        fresh.measure(c.width);
        EXPECT_DOUBLE_EQ(fresh.zoom(), c.zoom) << c.width;
        EXPECT_EQ(fresh.panX(), 0);
        EXPECT_EQ(fresh.panY(), 0);
        fresh.measure(c.width * 2);
        EXPECT_DOUBLE_EQ(fresh.zoom(), c.zoom) << "resizing keeps the scale";
    }
    // Zooming comes between two measures here, so the second one must keep a scale that did not
    // come from the fit.
    model.measure(400);
    model.zoomAt(1.5, 100, 100);
    const double zoomed = model.zoom();
    model.measure(900);
    EXPECT_DOUBLE_EQ(model.zoom(), zoomed) << "the person's zoom stays";
}

TEST_F(KnowledgeMapModelTest, ZoomStaysWithinItsLimitsAroundThePointer)
{
    // A width of 848 gives a scale of exactly 1, which keeps the arithmetic below simple.
    model.measure(848);
    // The factor multiplies the current scale, and the pan must follow the limited result: at
    // scale 3 panX is 200 - 3 * 200 = -400. A pan computed from the asked factor of 100 would
    // shift the point.
    model.zoomAt(100, 200, 100);
    EXPECT_DOUBLE_EQ(model.zoom(), 3);
    // The canvas point under (200, 100) did not move: (200 - 0) / 1 before, (200 - pan) / 3 after.
    EXPECT_DOUBLE_EQ((200 - model.panX()) / 3, 200);
    // 3 * 0.001 is far below the lower limit, so the scale stops at 0.3.
    model.zoomAt(0.001, 0, 0);
    EXPECT_DOUBLE_EQ(model.zoom(), 0.3);
}

TEST_F(KnowledgeMapModelTest, WhileANodeIsDraggedTheViewerNeitherPansNorZoomsAndTheNodeIsOnTop)
{
    model.measure(848);
    EXPECT_GT(model.stackOf(QStringLiteral("project")), model.stackOf(QStringLiteral("section-3")));
    model.pointerDown(QStringLiteral("section-3"));
    EXPECT_EQ(dragging, QList<bool>{true});
    EXPECT_TRUE(model.dragging());
    EXPECT_GT(model.stackOf(QStringLiteral("section-3")), model.stackOf(QStringLiteral("project")));
    // Both calls must be dropped, not stored: pan and zoom still have their old values right after
    // them.
    model.panBy(30, 30);
    model.zoomAt(2, 0, 0);
    EXPECT_EQ(model.panX(), 0);
    EXPECT_EQ(model.zoom(), 1);

    const QPointF before = controller.nodeById(QStringLiteral("section-3"))->position;
    // At scale 1 a pointer step of (12, -8) is the same step on the canvas, so the node's own
    // position must change by exactly that.
    model.pointerMove(QStringLiteral("section-3"), 12, -8);
    for (int i = 0; i < 3; ++i) {
        time.advance(std::chrono::milliseconds(16));
        frames.tick();
    }
    EXPECT_EQ(controller.nodeById(QStringLiteral("section-3"))->position, before + QPointF(12, -8));
    model.pointerUp(QStringLiteral("section-3"));
    EXPECT_EQ(dragging, (QList<bool>{true, false}));
    // The same call that was ignored during the drag now takes effect, and only by its own 30, so
    // nothing was saved up.
    model.panBy(30, 30);
    EXPECT_EQ(model.panX(), 30) << "the viewer pans again";
    EXPECT_LT(model.stackOf(QStringLiteral("section-3")), model.stackOf(QStringLiteral("project")));
}

TEST_F(KnowledgeMapModelTest, NodesAreListedInTheControllersOrderAndCentredFromTheMapsOrigin)
{
    ASSERT_EQ(model.nodes().size(), 9);
    EXPECT_EQ(model.nodes().first().toMap().value(QStringLiteral("id")).toString(), u"project");
    EXPECT_TRUE(model.nodes().first().toMap().value(QStringLiteral("project")).toBool());
    EXPECT_EQ(model.nodes()[8].toMap().value(QStringLiteral("label")).toString(), u"08 열린 질문");
    // The project node lies at (0, 0) in the graph, so its centre is the map's origin, (424, 330).
    // A section adds its own position, which puts section-7 at x = 104.
    EXPECT_EQ(model.centerX(QStringLiteral("project")), 424);
    EXPECT_EQ(model.centerY(QStringLiteral("project")), 330);
    EXPECT_EQ(model.centerX(QStringLiteral("section-7")), 424 - 320);
    EXPECT_EQ(KnowledgeMapModel::minWidthOf(QStringLiteral("section-7")), 112);
    // A press goes to its own callback with the id and involves no drag.
    model.press(QStringLiteral("section-7"));
    EXPECT_EQ(pressed, QStringList{QStringLiteral("section-7")});
}

} // namespace
} // namespace varnel::renewal_app
