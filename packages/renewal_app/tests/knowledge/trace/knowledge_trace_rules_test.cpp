// The trace view's and the evidence panel's plain rules: chain, chip dimming, fit, the edge
// painter's strokes and dashes, and the panel's counts, graph-file, excerpt and path lines.

#include "renewal_app/knowledge/trace/knowledge_evidence_panel_model.h"
#include "renewal_app/knowledge/trace/knowledge_trace_motion.h"
#include "renewal_app/knowledge/trace/knowledge_trace_rules.h"

#include "base/testing/fake_time.h"
#include "renewal_app/tests/knowledge/trace/knowledge_trace_fixtures.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace testing;

TEST(KnowledgeTraceRules, ChainFollowsParentsUntilTheyEndLeaveTheTraceOrLoop)
{
    knowledge_graph::KnowledgeTrace trace;
    // Besides the plain chain from b to the seed, there is a parent that is not in the trace
    // ("gone"), a pair that are each other's parent (x and y), and a sibling that must stay out of
    // b's chain.
    trace.nodes = {traceNode("seed"), traceNode("a", 1, "seed"), traceNode("b", 2, "a"), traceNode("lost", 2, "gone"),
                   traceNode("x", 1, "y"), traceNode("y", 1, "x"), traceNode("other", 1, "seed")};
    EXPECT_EQ(knowledgeTraceChain(trace, "b"), (QSet<QString>{"b", "a", "seed"}));
    EXPECT_EQ(knowledgeTraceChain(trace, "lost"), (QSet<QString>{"lost"}));
    // The walk stops when it meets a node it already holds; otherwise x and y would lead to each
    // other forever.
    EXPECT_EQ(knowledgeTraceChain(trace, "x"), (QSet<QString>{"x", "y"}));
    EXPECT_EQ(knowledgeTraceChain(trace, "seed"), (QSet<QString>{"seed"}));
}

TEST(KnowledgeTraceRules, ChipOpacityByChainScoreAndEmphasis)
{
    struct Case {
        bool inChain;
        double score;
        bool emphasised;
        double opacity;
    };
    // Being off the chain wins over the rest: a score of 3 with emphasis still gives 0.3. On the
    // chain, either a score or emphasis is enough for 1, and a chip with neither falls to 0.62.
    for (const Case& c : {Case{true, 0.5, false, 1}, Case{true, 0, true, 1}, Case{true, 0, false, 0.62}, Case{false, 3, true, 0.3},
                          Case{false, 0, false, 0.3}})
        EXPECT_EQ(knowledgeChipOpacity(c.inChain, c.score, c.emphasised), c.opacity) << c.inChain << c.score << c.emphasised;
}

TEST(KnowledgeTraceRules, FitCentresTheCanvasAndNeverEnlargesIt)
{
    // The canvas comes first, then the viewport. The viewport would allow a scale of 1.56, but it
    // is capped at 1, and the spare room is halved: (1000 - 640) / 2 = 180 and (800 - 480) / 2 =
    // 160.
    EXPECT_EQ(knowledgeTraceFit({640, 480}, {1000, 800}), (KnowledgeTraceFit{1, 180, 160}));
    // The tighter side sets the scale: min(400 / 800, 400 / 400) = 0.5. The canvas is then 200
    // high, which leaves (400 - 200) / 2 = 100 above it.
    EXPECT_EQ(knowledgeTraceFit({800, 400}, {400, 400}), (KnowledgeTraceFit{0.5, 0, 100}));
    // Here the height is the tighter side: 200 / 800 = 0.25 makes the canvas 200 wide, and (800 -
    // 200) / 2 = 300 centres it.
    EXPECT_EQ(knowledgeTraceFit({800, 800}, {800, 200}), (KnowledgeTraceFit{0.25, 300, 0}));
}

TEST(KnowledgeTraceRules, DashesCutTheLineByConfidence)
{
    const QLineF line({0, 0}, {20, 0});
    // A dash length of 0 means a solid line, returned as one piece.
    EXPECT_EQ(knowledgeDashes(line, 0), QList<QLineF>{line});
    // The gap depends on the dash: dashes of 6 are 5 apart, so they start at 0 and 11 and the next
    // would start at 22, past the end. Dashes of 2 are 4 apart and start at 0, 6, 12 and 18.
    EXPECT_EQ(knowledgeDashes(line, 6), (QList<QLineF>{{{0, 0}, {6, 0}}, {{11, 0}, {17, 0}}}));
    EXPECT_EQ(knowledgeDashes(line, 2), (QList<QLineF>{{{0, 0}, {2, 0}}, {{6, 0}, {8, 0}}, {{12, 0}, {14, 0}}, {{18, 0}, {20, 0}}}));
    // A line this short is dropped even when solid, so a hop that has barely begun to grow draws
    // nothing.
    EXPECT_TRUE(knowledgeDashes(QLineF({0, 0}, {0.4, 0}), 0).isEmpty());
}

TEST(KnowledgeTraceRules, CometIsASixtyFourPixelStreakThatBrightensAndFades)
{
    // Halfway along 200 pixels the head is at 100 and the tail 64 behind it, at 36, with full
    // brightness.
    const auto mid = knowledgeComet({0, 0}, {200, 0}, 0.5);
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->head.x(), 100, 1e-9);
    EXPECT_NEAR(mid->tail.x(), 36, 1e-9);
    EXPECT_NEAR(mid->alpha, 1, 1e-9);
    // At a tenth of the way the head is at 20, so a full tail would reach -44; it is held at the
    // start point instead.
    const auto early = knowledgeComet({0, 0}, {200, 0}, 0.1);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->tail, QPointF(0, 0)) << "the tail does not run behind the start";
    EXPECT_FALSE(knowledgeComet({0, 0}, {0.5, 0}, 0.5));
    EXPECT_FALSE(knowledgeComet({0, 0}, {200, 0}, 0)) << "head and tail together at the start";
}

// A small layout around the question at the origin: the seed above it, and two nodes reached from
// the seed, of which just "path" lies on the evidence path. The strokes come out in a fixed order
// that the tests index: the seed's line, the two hops, then the cross link.
class KnowledgeTraceEdgesTest : public ::testing::Test {
protected:
    KnowledgeTraceEdgesTest()
    {
        layout.center = {0, 0};
        layout.nodeSlots = {{{0, -100}, traceNode("seed"), 0}, {{100, -100}, traceNode("path", 1, "seed"), 1},
                        {{-100, -100}, traceNode("side", 1, "seed"), 1}};
        // The positions are filled from the slots because the hops name their nodes by id; the two
        // must agree for a line to end at its chip.
        for (const auto& slot : layout.nodeSlots)
            layout.positions.insert(slot.node.id, slot.at);
        layout.pathIds = {"seed", "path"};
        layout.hops = {reachingHop("seed", "path", 1, knowledge_graph::KnowledgeConfidence::inferred), reachingHop("seed", "side", 1),
                       crossLink("path", "side")};
        // Playing here, once the hops are in place, gives them their windows before a test
        // finishes or advances the motion.
        motion.play(layout, 1, knowledge_graph::KnowledgeTraversal::bfs);
    }

    varnel::testing::FakeTime time;
    KnowledgeTraceLayout layout;
    // There is no scheduler, so no frame moves this clock; the tests set it through advance or
    // finish.
    KnowledgeTraceMotion motion{nullptr, time};
};

TEST_F(KnowledgeTraceEdgesTest, FinishedWithoutAChainDrawsThePathInBlueAndTheRestInGrey)
{
    motion.finish();
    const KnowledgeTraceEdgeList edges = knowledgeTraceEdges(layout, motion, std::nullopt);
    // The count is asserted because the lines below index into the list.
    ASSERT_EQ(edges.strokes.size(), 4);
    EXPECT_EQ(edges.strokes[0].line, QLineF({0, 0}, {0, -100}));
    // The seed's line from the question is dashed like an inferred hop, although it is no hop and
    // has no confidence of its own.
    EXPECT_EQ(edges.strokes[0].dash, 6);
    EXPECT_NEAR(edges.strokes[0].color.alphaF(), 0.75, 0.01);
    // QColor::rgb() ignores alpha, so this checks the hue alone; the grey stroke below is compared
    // whole, alpha included.
    EXPECT_EQ(edges.strokes[1].color.rgb(), knowledgeTraceAccent().rgb());
    EXPECT_EQ(edges.strokes[1].width, 1.6);
    EXPECT_EQ(edges.strokes[1].dash, 6) << "inferred";
    EXPECT_EQ(edges.strokes[2].color, knowledgeTraceGrey());
    EXPECT_EQ(edges.strokes[2].dash, 0) << "extracted";
    EXPECT_NEAR(edges.strokes[3].color.alphaF(), 0.7, 0.01) << "the cross link";
    EXPECT_TRUE(edges.comets.isEmpty());
}

TEST_F(KnowledgeTraceEdgesTest, AChainDrawsOnlyItsHopsInBlueAndDimsTheRest)
{
    motion.finish();
    // The chain leaves out "path" and holds "side", the reverse of the evidence path. That shows
    // the chain replaces the path ids rather than adding to them.
    const KnowledgeTraceEdgeList edges = knowledgeTraceEdges(layout, motion, QSet<QString>{"side", "seed"});
    ASSERT_EQ(edges.strokes.size(), 4);
    EXPECT_NEAR(edges.strokes[0].color.alphaF(), 0.75, 0.01) << "the seed is in the chain";
    EXPECT_EQ(edges.strokes[1].color.rgb(), knowledgeTraceGrey().rgb()) << "on the evidence path but off the chain";
    EXPECT_NEAR(edges.strokes[1].color.alphaF(), 0.35, 0.01);
    EXPECT_EQ(edges.strokes[2].color.rgb(), knowledgeTraceAccent().rgb());
    EXPECT_NEAR(edges.strokes[3].color.alphaF(), 0.25, 0.01);
    // With the seed off the chain, its line drops from 0.75 to 0.2.
    const KnowledgeTraceEdgeList off = knowledgeTraceEdges(layout, motion, QSet<QString>{"path"});
    EXPECT_NEAR(off.strokes[0].color.alphaF(), 0.2, 0.01) << "a seed off the chain";
}

TEST_F(KnowledgeTraceEdgesTest, MidAnimationHopsGrowWithTheirWindowsAndCarryTheComet)
{
    const auto window = *motion.hopWindow(0);
    // The clock is still at 0 after play, so this puts it at the middle of the first hop's window.
    motion.advance((window.start + window.end) / 2);
    const KnowledgeTraceEdgeList edges = knowledgeTraceEdges(layout, motion, std::nullopt);
    // The seed line is complete, both hops half grown, the cross link not yet shown.
    ASSERT_EQ(edges.strokes.size(), 3);
    // The first hop runs from x = 0 to x = 100, so half grown it ends at 50. The second starts a
    // little later in the same wave, so its length is not checked here.
    EXPECT_NEAR(edges.strokes[1].line.p2().x(), 50, 1e-6);
    EXPECT_EQ(edges.comets.size(), 2);
}

TEST(KnowledgeEvidencePanel, CountsLine)
{
    struct Case {
        const char* name;
        qint64 drawn;
        QString line;
    };
    // The fixture supplies 3 seeds, 42 visited and 812 in the graph. The drawn part is left out
    // just when it equals the visited count; a count of 0 differs from 42 and is still written.
    const QList<Case> cases{
        {"fewer drawn than visited", 30, QStringLiteral("시작 3 · 방문 42 · 그림 30 · 그래프 812")},
        {"no layout", 0, QStringLiteral("시작 3 · 방문 42 · 그림 0 · 그래프 812")},
        {"all drawn", 42, QStringLiteral("시작 3 · 방문 42 · 그래프 812")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(knowledgeCountsLine(refundTrace(), c.drawn), c.line) << c.name;
}

TEST(KnowledgeEvidencePanel, GraphFileLineByStatus)
{
    struct Case {
        knowledge_graph::GraphifyStatus status;
        std::optional<QString> version;
        QString line;
    };
    // The version matters for a merged graph alone. Without one, the line closes up and leaves no
    // gap after the name.
    const QList<Case> cases{
        {knowledge_graph::GraphifyStatus::merged, std::nullopt, QStringLiteral("코드 · Graphify 그래프 포함. 실선은 원문에서 읽은 연결, 점선은 추론한 연결.")},
        {knowledge_graph::GraphifyStatus::merged, QStringLiteral("0.4.2"),
         QStringLiteral("코드 · Graphify 0.4.2 그래프 포함. 실선은 원문에서 읽은 연결, 점선은 추론한 연결.")},
        {knowledge_graph::GraphifyStatus::absent, std::nullopt,
         QStringLiteral("문서만 찾았어요. 프로젝트에 graphify-out/graph.json 이 있으면 코드도 함께 찾습니다.")},
        {knowledge_graph::GraphifyStatus::tooLarge, std::nullopt, QStringLiteral("graphify-out/graph.json 이 너무 커서 읽지 않았어요.")},
        {knowledge_graph::GraphifyStatus::unreadable, std::nullopt, QStringLiteral("graphify-out/graph.json 을 읽지 못했어요.")},
        {knowledge_graph::GraphifyStatus::unsupported, std::nullopt, QStringLiteral("graphify-out/graph.json 형식이 이 앱보다 새로워 읽지 않았어요.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(knowledgeGraphifyLine(c.status, c.version), c.line);
}

TEST(KnowledgeEvidencePanel, ExcerptAndPathLines)
{
    struct Case {
        const char* name;
        QString excerpt;
        bool truncated;
        std::optional<QString> shown;
    };
    // Emptiness is decided before truncation: an empty excerpt gives no value even when truncated,
    // so the panel does not show a lone "…".
    const QList<Case> cases{
        {"whole", QStringLiteral("본문"), false, QStringLiteral("본문")},
        {"truncated", QStringLiteral("본문"), true, QStringLiteral("본문 …")},
        {"empty though truncated", QString(), true, std::nullopt},
        {"empty", QString(), false, std::nullopt},
    };
    for (const Case& c : cases) {
        knowledge_graph::KnowledgeEvidence evidence = evidenceOf(1, "a", {"a"});
        evidence.excerpt = c.excerpt;
        evidence.truncated = c.truncated;
        EXPECT_EQ(knowledgeExcerpt(evidence), c.shown) << c.name;
    }
    const knowledge_graph::KnowledgeTrace trace = refundTrace();
    EXPECT_EQ(knowledgePathLine(trace, evidenceOf(1, "r1", {"refund", "r1"})), QStringLiteral("경로 · 환불 규칙 → 부분 환불은 관리자가 승인"));
    // A node missing from the trace has no label, so its raw id stands in the path and the line is
    // still shown.
    EXPECT_EQ(knowledgePathLine(trace, evidenceOf(1, "r1", {"refund", "unknown"})), QStringLiteral("경로 · 환불 규칙 → unknown"));
    EXPECT_EQ(knowledgePathLine(trace, evidenceOf(1, "refund", {"refund"})), std::nullopt) << "only its own node";
}

TEST(KnowledgeEvidencePanel, TextsWithoutEvidenceSayWhetherSeedsWereFound)
{
    // Both halves have no evidence; clearing the seeds is the sole difference, so the seeds alone
    // pick the text.
    knowledge_graph::KnowledgeTrace trace = seedsTrace(2);
    EXPECT_EQ(knowledgeNoEvidenceText(trace), QStringLiteral("질문의 낱말이 든 문단을 찾지 못했어요. 시작 노드 둘레만 보여 줍니다."));
    trace.seeds.clear();
    EXPECT_EQ(knowledgeNoEvidenceText(trace), QStringLiteral("그래프에서 질문의 낱말을 찾지 못했어요. 문서에 쓰인 낱말로 다시 물어 보세요."));
}

TEST(KnowledgeEvidencePanel, ModelHandsThePressesOn)
{
    KnowledgeEvidencePanelModel model;
    model.setTrace(refundTrace());
    // The focus starts with a value no node has, so the empty focus sent when the pointer leaves
    // can be told from a callback that never ran.
    std::optional<QString> focus = QStringLiteral("unset");
    QList<QString> opened;
    std::optional<knowledge_graph::KnowledgeTraversal> traversal;
    int depth = 0;
    int replays = 0;
    model.setOnFocus([&](const std::optional<QString>& id) { focus = id; });
    model.setOnOpen([&](const knowledge_graph::KnowledgeEvidence& evidence) { opened.append(evidence.nodeId); });
    // The rule refuses rank 2, which is also the card focused below; a focused card can therefore
    // still be one that does not open.
    model.setCanOpen([](const knowledge_graph::KnowledgeEvidence& evidence) { return evidence.rank != 2; });
    model.setOnTraversal([&](knowledge_graph::KnowledgeTraversal t) { traversal = t; });
    model.setOnDepth([&](int d) { depth = d; });
    model.setOnReplay([&] { ++replays; });
    model.setFocusId(QStringLiteral("a2"));
    // The list counts from 0 while hover and open take the evidence's rank, which counts from 1:
    // cards[1] is the card that hover(2, ...) speaks of.
    const QVariantList cards = model.cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_FALSE(cards[0].toMap()["focused"].toBool());
    EXPECT_TRUE(cards[1].toMap()["focused"].toBool());
    EXPECT_FALSE(cards[1].toMap()["canOpen"].toBool());
    EXPECT_FALSE(cards[2].toMap()["hasExcerpt"].toBool());
    EXPECT_EQ(model.heading(), QStringLiteral("근거 3"));
    EXPECT_EQ(model.missingLine(), QStringLiteral("찾지 못한 낱말 · 언제"));
    // The model reports the node id, not the rank, because the view's focus is a node.
    model.hover(2, true);
    EXPECT_EQ(focus, QStringLiteral("a2"));
    model.hover(2, false);
    EXPECT_EQ(focus, std::nullopt);
    model.open(1);
    EXPECT_EQ(opened, QList<QString>{"r1"});
    model.traverse(true);
    EXPECT_EQ(traversal, knowledge_graph::KnowledgeTraversal::dfs);
    model.chooseDepth(3);
    EXPECT_EQ(depth, 3);
    model.replay();
    EXPECT_EQ(replays, 1);
}

} // namespace
} // namespace varnel::renewal_app
