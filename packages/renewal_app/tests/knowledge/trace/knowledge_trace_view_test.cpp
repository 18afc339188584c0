// The trace view and the evidence panel offscreen over the refund fixture trace: the canvas fitted
// into its viewport, the chain of a hovered chip, chips that take no pointer while they fade in, the
// panel's texts and presses, and screenshots mid-animation and finished.

#include "renewal_app/knowledge/trace/knowledge_evidence_panel_model.h"
#include "renewal_app/knowledge/trace/knowledge_trace_motion.h"
#include "renewal_app/knowledge/trace/knowledge_trace_view_model.h"
#include "renewal_app/tests/knowledge/trace/knowledge_trace_fixtures.h"
#include "renewal_app/tests/knowledge/views/knowledge_view_fixtures.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace testing;
using vexa_kit::KitScene;

// The view and the panel in one QML page, wired to each other through a shared focus. SetUp hands
// both the same trace, and the tests either drive the motion with the scene's clock or finish it
// at once, then read the QML items by their keys.
class KnowledgeTraceViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp, and gtest then skips the test body, so a page that
        // did not load is not used.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        view = sceneModel<KnowledgeTraceViewModel>(scene, "viewModel");
        panel = sceneModel<KnowledgeEvidencePanelModel>(scene, "panelModel");
        ASSERT_NE(view, nullptr);
        ASSERT_NE(panel, nullptr);
        // As the page wires them: one focus for both, the layout's count as drawn.
        const auto focus = [this](const std::optional<QString>& id) {
            // A hover in either half runs through this one function, which sets the focus on both
            // models. That is how a chip lights its card and a card its chip.
            focused = id;
            view->setFocusedNodeId(id);
            panel->setFocusId(id);
        };
        view->setTrace(trace, layout, 1);
        view->setMotion(&motion);
        view->setOnFocus(focus);
        view->setOnOpen([this](const knowledge_graph::KnowledgeTraceNode& node) { openedNodes.append(node.id); });
        panel->setTrace(trace);
        panel->setGraphify(knowledge_graph::GraphifyStatus::merged, QStringLiteral("0.4.2"));
        // The fixture's layout draws 10 nodes of the 42 visited, which the panel's counts line
        // shows.
        panel->setDrawnCount(layout.nodeSlots.size());
        panel->setOnFocus(focus);
        // Rank 3 is the evidence that does not open; the panel test relies on it.
        panel->setCanOpen([](const knowledge_graph::KnowledgeEvidence& evidence) { return evidence.rank != 3; });
        panel->setOnOpen([this](const knowledge_graph::KnowledgeEvidence& evidence) { openedEvidence.append(evidence.rank); });
        // Bindings and item layout have to catch up with the models before a test measures or
        // clicks.
        settle(scene);
    }

    QQuickItem* find(const QString& key) { return scene.item(key); }
    // The point is mapped to the scene, so the canvas's pan and scale are already in it and it can
    // be used as a window position for the mouse.
    QPoint centreOf(QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint(); }

    // The view takes the left 860 by 720 pixels, the viewport the fitting test calculates with,
    // and the panel stands to its right. The scene is declared before the motion because the
    // motion takes its scheduler and clock.
    KitScene scene{QStringLiteral(R"(Item {
        objectName: "page"
        width: 1240
        height: 720
        property QtObject viewModel: KnowledgeTraceViewModel {}
        property QtObject panelModel: KnowledgeEvidencePanelModel {}
        Rectangle { anchors.fill: parent; color: RenewalLook.sidePanel }
        KnowledgeTraceView {
            objectName: "traceView"
            x: 0
            width: 860
            height: parent.height
            model: parent.viewModel
        }
        KnowledgeEvidencePanel {
            x: 884
            y: 24
            width: 332
            height: parent.height - 48
            model: parent.panelModel
        }
    })"),
                   kKnowledgeSceneImports, QSize(1240, 720), QStringLiteral("VarnelTheme.dark")};
    knowledge_graph::KnowledgeTrace trace = refundTrace();
    // Built from the trace above, so the two keep this order.
    KnowledgeTraceLayout layout = KnowledgeTraceLayout::of(trace, 1);
    KnowledgeTraceMotion motion{&scene.scheduler(), scene.time()};
    KnowledgeTraceViewModel* view = nullptr;
    KnowledgeEvidencePanelModel* panel = nullptr;
    std::optional<QString> focused;
    QStringList openedNodes;
    QList<qint64> openedEvidence;
};

TEST_F(KnowledgeTraceViewTest, PlaysTheTraceAndSavesItMidAnimationAndFinished)
{
    motion.play(layout, trace.evidence.size(), trace.traversal);
    ASSERT_TRUE(motion.ticking());
    // Frames of the scene's clock until the first ring's hops are half grown.
    const double middle = (motion.hopWindow(0)->start + motion.hopWindow(0)->end) / 2;
    // The scene's clock drives the motion, so stepping it in frames of 16 ms stops at most one
    // frame past the middle.
    while (motion.time() < middle)
        scene.step(std::chrono::milliseconds(16));
    // The second ring's wave starts 0.55 s after the first hop, which is now only about 0.2 s into
    // its own window.
    EXPECT_LT(find("knowledge.trace.slot.r1a")->opacity(), 0.01) << "the second ring has not started";
    EXPECT_EQ(find("knowledge.trace.question")->opacity(), 1);
    scene.saveScreenshots(QStringLiteral("knowledge-trace-playing"));

    // The motion clears its ticking state at the end, which ends this loop.
    while (motion.ticking())
        scene.step(std::chrono::milliseconds(16));
    EXPECT_EQ(motion.time(), motion.end());
    // No chip is hovered, so there is no chain to dim against, and the lowest opacity left is 0.62
    // for a chip with neither score nor emphasis.
    for (const KnowledgeTraceSlot& slot : layout.nodeSlots)
        EXPECT_GE(find("knowledge.trace.slot." + slot.node.id)->opacity(), 0.62) << slot.node.id.toStdString();
    // In QML, border is an object of its own, so its width is read in two steps.
    EXPECT_EQ(find("knowledge.trace.node.refund")->property("border").value<QObject*>()->property("width").toDouble(), 1.5);
    EXPECT_EQ(find("knowledge.trace.node.p1")->property("border").value<QObject*>()->property("width").toDouble(), 1);
    EXPECT_DOUBLE_EQ(find("knowledge.trace.slot.p1")->opacity(), 0.62) << "no score, not emphasised";
    EXPECT_DOUBLE_EQ(find("knowledge.trace.badge.r1")->scale(), 1);
    // p1 has no evidence, so its badge stays hidden.
    EXPECT_FALSE(find("knowledge.trace.badge.p1")->isVisible());
    EXPECT_FALSE(find("knowledge.trace.nothing")->isVisible());
    scene.saveScreenshots(QStringLiteral("knowledge-trace-finished"));
    // A broken binding in QML only logs a warning; taking the warnings turns it into a failure.
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST_F(KnowledgeTraceViewTest, FitsTheCanvasIntoItsViewportAndKeepsAPanUntilTheViewportChanges)
{
    QQuickItem* canvas = find("knowledge.trace");
    // The rectangle is mapped anew at each call, so it follows the pan and the scale of that
    // moment.
    const auto shown = [&] { return canvas->mapRectToScene(QRectF(0, 0, canvas->width(), canvas->height())); };
    // A canvas no larger than the viewport is shown at scale 1. The expected positions below rely
    // on that, so a larger fixture has to stop the test here.
    ASSERT_LE(layout.size.width(), 860);
    ASSERT_LE(layout.size.height(), 720);
    // The scene graph keeps single precision.
    const auto expectNear = [](QPointF a, QPointF b, const char* what) {
        EXPECT_NEAR(a.x(), b.x(), 1e-3) << what;
        EXPECT_NEAR(a.y(), b.y(), 1e-3) << what;
    };
    expectNear(shown().topLeft(), {(860 - layout.size.width()) / 2, (720 - layout.size.height()) / 2}, "centred");
    expectNear({shown().width(), shown().height()}, {layout.size.width(), layout.size.height()}, "at scale 1");

    view->panBy(30, -20);
    // Reporting the same size again must not fit again, or the pan would be lost.
    view->measure(860, 720);
    expectNear(shown().topLeft(), {(860 - layout.size.width()) / 2 + 30, (720 - layout.size.height()) / 2 - 20},
               "the same viewport keeps the pan");

    QQuickItem* traceView = find("traceView");
    traceView->setHeight(layout.size.height() / 2);
    settle(scene);
    // The canvas is at most 860 wide, so the first ratio is at least 1 and 0.5 decides. The shrunk
    // canvas then fills the height exactly, which puts its top at 0 and drops the earlier pan.
    const double k = std::min(860 / layout.size.width(), 0.5);
    EXPECT_NEAR(shown().height(), layout.size.height() * k, 1e-3) << "a smaller viewport shrinks it";
    expectNear(shown().topLeft(), {(860 - layout.size.width() * k) / 2, 0}, "centred again");

    // Both factors go far past the limits, so the result is the limit itself, 3 and then 0.2,
    // whatever the zoom was before.
    view->zoomAt(100, 0, 0);
    EXPECT_EQ(view->zoom(), 3) << "zoom stops at 3";
    view->zoomAt(0.001, 0, 0);
    EXPECT_DOUBLE_EQ(view->zoom(), 0.2);
}

TEST_F(KnowledgeTraceViewTest, HoveringAChipDimsEverythingOutsideItsChainAndLightsOnlyItsHops)
{
    // The pointer comes after finish, because a chip that is still fading in takes none.
    motion.finish();
    settle(scene);
    QTest::mouseMove(&scene.window(), centreOf(find("knowledge.trace.node.r1")));
    settle(scene);
    ASSERT_EQ(focused, QStringLiteral("r1"));
    // r1 hangs directly on the seed refund, so its chain is these two nodes and holds a single
    // hop.
    const QSet<QString> chain{"r1", "refund"};
    for (const KnowledgeTraceSlot& slot : layout.nodeSlots) {
        const double opacity = find("knowledge.trace.slot." + slot.node.id)->opacity();
        if (chain.contains(slot.node.id))
            EXPECT_GE(opacity, 0.62) << slot.node.id.toStdString();
        else
            EXPECT_DOUBLE_EQ(opacity, 0.3) << slot.node.id.toStdString();
    }
    for (const KnowledgeTraceStroke& stroke : view->edges().strokes) {
        // A lit hop is known by the accent colour together with the width of 1.6. The hop that
        // ends at r1 must match, and no other stroke may, including the seed's own line to refund.
        const bool blue = stroke.color.rgb() == knowledgeTraceAccent().rgb() && stroke.width == 1.6;
        const bool chainHop = stroke.line.p2() == layout.positions.value("r1");
        EXPECT_EQ(blue, chainHop) << stroke.line.p1().x() << "," << stroke.line.p1().y() << " → " << stroke.line.p2().x();
    }
    // The first evidence belongs to r1, so the focus set by the chip reaches its card in the
    // panel.
    EXPECT_EQ(find("knowledge.evidence.1")->property("border").value<QObject*>()->property("color").value<QColor>(),
              knowledgeTraceAccent())
        << "the card of the hovered node's evidence is focused";

    // The corner holds no chip, so the move ends the hover: the focus is emptied and p1 goes from
    // 0.3 back to 0.62.
    QTest::mouseMove(&scene.window(), QPoint(4, 4));
    settle(scene);
    EXPECT_EQ(focused, std::nullopt);
    EXPECT_DOUBLE_EQ(find("knowledge.trace.slot.p1")->opacity(), 0.62);
}

TEST_F(KnowledgeTraceViewTest, AChipStillFadingInTakesNoPointer)
{
    motion.play(layout, trace.evidence.size(), trace.traversal);
    // The seeds arrive from 0.45 s on; at 0.3 s the first is a sixth of the way in.
    while (motion.time() < 0.3)
        scene.step(std::chrono::milliseconds(16));
    ASSERT_LT(motion.appear("refund"), 0.5);
    QQuickItem* slot = find("knowledge.trace.slot.refund");
    EXPECT_FALSE(slot->isEnabled());
    // Qt gives no mouse events to a disabled item, so the click must open nothing.
    QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, centreOf(find("knowledge.trace.node.refund")));
    EXPECT_TRUE(openedNodes.isEmpty());

    motion.finish();
    settle(scene);
    EXPECT_TRUE(slot->isEnabled());
    // The same click now opens the node, which shows that the first one was aimed at the chip and
    // was held back by its state.
    QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, centreOf(find("knowledge.trace.node.refund")));
    EXPECT_EQ(openedNodes, QStringList{"refund"});
}

TEST_F(KnowledgeTraceViewTest, ThePanelShowsTheTraceAndHandsOnItsPresses)
{
    const auto text = [&](const QString& key) { return find(key)->property("text").toString(); };
    EXPECT_EQ(text("knowledge.evidence.heading"), QStringLiteral("근거 3"));
    // The drawn part appears because the 10 drawn nodes are fewer than the 42 visited.
    EXPECT_EQ(text("knowledge.trace.counts"), QStringLiteral("시작 3 · 방문 42 · 그림 10 · 그래프 812"));
    EXPECT_EQ(text("knowledge.trace.missing"), QStringLiteral("찾지 못한 낱말 · 언제"));
    EXPECT_EQ(text("knowledge.trace.graphify"), QStringLiteral("코드 · Graphify 0.4.2 그래프 포함. 실선은 원문에서 읽은 연결, 점선은 추론한 연결."));
    EXPECT_FALSE(find("knowledge.evidence.empty")->isVisible());
    EXPECT_EQ(text("knowledge.evidence.location.1"), QStringLiteral("docs/guide.md:3-18"));
    EXPECT_TRUE(text("knowledge.evidence.excerpt.1").endsWith(QStringLiteral(" …")));
    EXPECT_FALSE(find("knowledge.evidence.excerpt.3")->isVisible()) << "empty excerpt";
    EXPECT_EQ(text("knowledge.evidence.path.1"), QStringLiteral("경로 · 환불 규칙 → 부분 환불은 관리자가 승인"));
    EXPECT_FALSE(find("knowledge.evidence.path.3")->isVisible()) << "a path of its own node only";
    // Whether the button shows follows the rule from SetUp, which refuses rank 3.
    EXPECT_TRUE(find("knowledge.evidence.open.1")->isVisible());
    EXPECT_FALSE(find("knowledge.evidence.open.3")->isVisible());
    // The button that is not quiet marks the current choice, so each pair checks the chosen one
    // and one of the others.
    EXPECT_FALSE(find("knowledge.trace.bfs")->property("quiet").toBool()) << "the trace's own traversal";
    EXPECT_TRUE(find("knowledge.trace.dfs")->property("quiet").toBool());
    EXPECT_FALSE(find("knowledge.trace.depth.2")->property("quiet").toBool()) << "the trace's own depth";
    EXPECT_TRUE(find("knowledge.trace.depth.1")->property("quiet").toBool());

    // The signal is raised directly, so this checks the wiring to the model without depending on
    // where the button lies.
    QMetaObject::invokeMethod(find("knowledge.evidence.open.2"), "pressed");
    EXPECT_EQ(openedEvidence, QList<qint64>{2});
    // The reverse of hovering a chip: the pointer over the second card focuses a2 in the view, and
    // r1, which is not on a2's chain, dims to 0.3.
    QTest::mouseMove(&scene.window(), centreOf(find("knowledge.evidence.2")));
    settle(scene);
    EXPECT_EQ(focused, QStringLiteral("a2"));
    EXPECT_DOUBLE_EQ(find("knowledge.trace.slot.a2")->opacity(), 1) << "the card's node is focused in the view";
    EXPECT_DOUBLE_EQ(find("knowledge.trace.slot.r1")->opacity(), 0.3);
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

TEST(KnowledgeTraceViewNothingFound, ShowsTheQuestionAndTheNothingFoundTextOnly)
{
    // This test has a page of its own because its trace is empty. The background rectangle is
    // declared after the view, so z: -1 is needed to keep it behind.
    KitScene scene(QStringLiteral(R"(Item {
        objectName: "page"
        width: 900
        height: 600
        property QtObject viewModel: KnowledgeTraceViewModel {}
        property QtObject panelModel: KnowledgeEvidencePanelModel {}
        KnowledgeTraceView { width: 680; height: parent.height; model: parent.viewModel }
        Rectangle { z: -1; anchors.fill: parent; color: RenewalLook.sidePanel }
        KnowledgeEvidencePanel { x: 690; width: 200; height: parent.height; model: parent.panelModel }
    })"),
                   kKnowledgeSceneImports, QSize(900, 600), QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("우주선 연료");
    trace.missing = {QStringLiteral("우주선"), QStringLiteral("연료")};
    // Even without nodes the layout has a centre, and the question and the text are placed by it.
    const KnowledgeTraceLayout layout = KnowledgeTraceLayout::of(trace, 1);
    KnowledgeTraceMotion motion(&scene.scheduler(), scene.time());
    auto* view = sceneModel<KnowledgeTraceViewModel>(scene, "viewModel");
    auto* panel = sceneModel<KnowledgeEvidencePanelModel>(scene, "panelModel");
    view->setTrace(trace, layout, 1);
    view->setMotion(&motion);
    panel->setTrace(trace);
    motion.play(layout, 0, trace.traversal);
    // Finishing at once leaves nothing halfway through its fade when the items are read.
    motion.finish();
    settle(scene);
    QQuickItem* nothing = scene.item(QStringLiteral("knowledge.trace.nothing"));
    QQuickItem* question = scene.item(QStringLiteral("knowledge.trace.question"));
    EXPECT_TRUE(nothing->isVisible());
    // x and y are relative to the parent item, so they compare directly with the layout's own
    // coordinates, whatever the fit did.
    EXPECT_DOUBLE_EQ(nothing->y(), layout.center.y() + 70);
    EXPECT_DOUBLE_EQ(question->x() + question->width() / 2, layout.center.x());
    EXPECT_EQ(scene.item(QStringLiteral("knowledge.evidence.empty"))->property("text").toString(),
              QStringLiteral("그래프에서 질문의 낱말을 찾지 못했어요. 문서에 쓰인 낱말로 다시 물어 보세요."));
    scene.saveScreenshots(QStringLiteral("knowledge-trace-nothing-found"));
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

// The model is tested without a QML page, so the test calls measure itself, as the view would when
// its size changes.
TEST(KnowledgeTraceViewModel, FitsAgainOnlyWhenTheLayoutOrTheViewportSizeChanges)
{
    KnowledgeTraceViewModel model;
    const knowledge_graph::KnowledgeTrace small = seedsTrace(1);
    model.setTrace(small, KnowledgeTraceLayout::of(small, 1), 1);
    model.measure(1000, 800);
    EXPECT_EQ(model.zoom(), 1);
    // The layout with one ring is 640 by 480, so the spare room is (1000 - 640) / 2 = 180 and (800
    // - 480) / 2 = 160.
    EXPECT_EQ(QPointF(model.panX(), model.panY()), QPointF(180, 160));
    model.panBy(10, 5);
    model.measure(1000, 800);
    EXPECT_EQ(QPointF(model.panX(), model.panY()), QPointF(190, 165)) << "the user's pan stays";
    // The layout is built again but has the same content, so the comparison goes by value; a
    // refresh with the same trace keeps the user's pan.
    model.setTrace(small, KnowledgeTraceLayout::of(small, 1), 1);
    EXPECT_EQ(QPointF(model.panX(), model.panY()), QPointF(190, 165)) << "an equal layout is no change";
    model.setTrace(small, KnowledgeTraceLayout::of(small, 2), 2);
    // The width is the tighter side: 1000 / 1280 = 0.78125, against 800 / 960 = 0.83.
    EXPECT_DOUBLE_EQ(model.zoom(), 0.78125) << "a new layout of 1280 by 960 fits again";
    model.panBy(-50, 0);
    model.measure(640, 480);
    // 640 / 1280 and 480 / 960 are both 0.5, so the canvas fills the viewport exactly, no room is
    // left to centre in, and the pan of -50 is gone.
    EXPECT_DOUBLE_EQ(model.zoom(), 0.5);
    EXPECT_EQ(QPointF(model.panX(), model.panY()), QPointF(0, 0)) << "a new viewport fits again";
}

} // namespace
} // namespace varnel::renewal_app
