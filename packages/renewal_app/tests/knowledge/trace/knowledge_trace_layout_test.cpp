// The trace layout on small traces: what it places, where the rings go before anything pushes them,
// the estimated boxes, the boxes kept apart after relaxation, and which hops it draws.

#include "renewal_app/knowledge/trace/knowledge_trace_layout.h"
#include "renewal_app/tests/knowledge/trace/knowledge_trace_fixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace varnel::renewal_app {
namespace {

using namespace testing;

// Ids come out in slot order, so comparing the list checks the ranking as well as the selection.
QStringList placedIds(const KnowledgeTraceLayout& layout)
{
    QStringList ids;
    for (const KnowledgeTraceSlot& slot : layout.nodeSlots)
        ids.append(slot.node.id);
    return ids;
}

TEST(KnowledgeTraceLayout, WithoutSeedsPlacesNothingOnTheSmallestCanvasWithTheQuestionInTheMiddle)
{
    // The second scale shows that canvas and centre grow together: at 1.5 the canvas is 960 by 720
    // and its middle is (480, 360).
    for (const double s : {1.0, 1.5}) {
        knowledge_graph::KnowledgeTrace trace;
        trace.question = QStringLiteral("아무 데도 없는 낱말");
        // The node names a parent that the trace does not contain, and both hops touch that
        // missing id. With no seed to start from, neither the node nor the hops may show up.
        trace.nodes = {traceNode("lost", 1, "nowhere")};
        trace.hops = {reachingHop("nowhere", "lost", 1), crossLink("lost", "nowhere")};
        const KnowledgeTraceLayout layout = KnowledgeTraceLayout::of(trace, s);
        EXPECT_TRUE(layout.nodeSlots.isEmpty());
        EXPECT_TRUE(layout.hops.isEmpty());
        EXPECT_EQ(layout.size, QSizeF(640 * s, 480 * s));
        EXPECT_EQ(layout.center, QPointF(320 * s, 240 * s));
    }
}

TEST(KnowledgeTraceLayout, KeepsSixSeedsAndASeventhOnlyWhenItLiesOnAnEvidencePath)
{
    // Nodes on a path rank first, so a seventh seed on a path goes past the six only when the six
    // are on paths too.
    struct Case {
        const char* name;
        int seedsOnPaths;
        QStringList placed;
    };
    const QList<Case> cases{
        {"seventh off every path", 6, {"s0", "s1", "s2", "s3", "s4", "s5"}},
        {"seventh on a path", 7, {"s0", "s1", "s2", "s3", "s4", "s5", "s6"}},
    };
    for (const Case& c : cases) {
        knowledge_graph::KnowledgeTrace trace = seedsTrace(7);
        // Gives each of the first seeds an evidence item whose path is that seed alone. With 6 the
        // seventh seed is off every path and is cut; with 7 all of them are on paths and all stay.
        for (int i = 0; i < c.seedsOnPaths; ++i)
            trace.evidence.append(evidenceOf(i + 1, QStringLiteral("s%1").arg(i), {QStringLiteral("s%1").arg(i)}));
        EXPECT_EQ(placedIds(KnowledgeTraceLayout::of(trace, 1)), c.placed) << c.name;
    }
    // Here only s6 is on a path, so it ranks first and s0 to s4 fill the five places left. s5
    // drops out although it comes before s6 in the trace.
    knowledge_graph::KnowledgeTrace trace = seedsTrace(7);
    trace.evidence = {evidenceOf(1, "s6", {"s6"})};
    EXPECT_EQ(placedIds(KnowledgeTraceLayout::of(trace, 1)), (QStringList{"s6", "s0", "s1", "s2", "s3", "s4"}))
        << "the seventh alone on a path takes the sixth's place";
}

TEST(KnowledgeTraceLayout, LeavesOutTheDescendantsOfACutNodeAndDrawsCrossLinksAfterTheReachingHops)
{
    // There is no evidence, so the seeds keep their order and s6 is the one cut. "child" hangs
    // from s6 and "grandchild" from "child", so both must go with it, while "kept" stays under s0.
    knowledge_graph::KnowledgeTrace trace = seedsTrace(7);
    trace.nodes.append(traceNode("kept", 1, "s0"));
    trace.nodes.append(traceNode("child", 1, "s6"));
    trace.nodes.append(traceNode("grandchild", 2, "child"));
    // A cross link is deliberately listed first, so the expected order can only come from sorting
    // reaching hops ahead of cross links. The link from "kept" to "child" has one end that is not
    // placed and must vanish.
    trace.hops = {crossLink("s0", "s1"), reachingHop("s0", "kept", 1), reachingHop("s6", "child", 1),
                  reachingHop("child", "grandchild", 2), crossLink("kept", "child"), crossLink("kept", "s2")};
    const KnowledgeTraceLayout layout = KnowledgeTraceLayout::of(trace, 1);
    EXPECT_EQ(placedIds(layout), (QStringList{"s0", "s1", "s2", "s3", "s4", "s5", "kept"}));
    EXPECT_FALSE(layout.positions.contains("child"));
    EXPECT_FALSE(layout.positions.contains("grandchild"));
    EXPECT_EQ(layout.hops, (QList<knowledge_graph::KnowledgeHop>{reachingHop("s0", "kept", 1), crossLink("s0", "s1"), crossLink("kept", "s2")}));
}

TEST(KnowledgeTraceLayout, PutsRingsOnFlattenedEllipsesOfTheirRadius)
{
    constexpr double pi = std::numbers::pi;
    // A seed chain of `depth` rings below one seed, or `seeds` seeds on one ring; short labels, so
    // nothing needs pushing apart and the centres are the ellipse's.
    struct Case {
        const char* name;
        int seeds;
        int depth;
        double s;
        // Offset from the centre of the first seed, of ring 1 and of ring 2 (straight up each).
        QList<double> radii;
        double firstAngle;
    };
    // A lone ring has radius 150 unless its seeds need more: five need 5 * 170 / (2 * pi), about
    // 135, so 150 holds, while six need about 162. With rings below, the first shrinks to 110 and
    // each further one adds 115, giving 110, 225 and 340; at scale 1.5 that is 165, 337.5 and 510.
    const QList<Case> cases{
        {"one seed alone", 1, 0, 1, {150}, -pi / 2},
        {"one seed alone, scaled", 1, 0, 2, {300}, -pi / 2},
        {"five seeds keep 150", 5, 0, 1, {150}, -pi / 2},
        {"six seeds need 170 of arc each", 6, 0, 1, {6 * 170 / (2 * pi)}, -pi / 2},
        {"two rings", 1, 1, 1, {110, 225}, -pi / 2},
        {"three rings, scaled", 1, 2, 1.5, {165, 337.5, 510}, -pi / 2},
    };
    for (const Case& c : cases) {
        knowledge_graph::KnowledgeTrace trace = seedsTrace(c.seeds);
        QString parent = "s0";
        // Each new node becomes the parent of the next, so every outer ring holds a single node,
        // directly above its parent.
        for (int d = 1; d <= c.depth; ++d) {
            const QString id = QStringLiteral("d%1").arg(d);
            trace.nodes.append(traceNode(id, d, parent));
            trace.hops.append(reachingHop(parent, id, d));
            parent = id;
        }
        const KnowledgeTraceLayout layout = KnowledgeTraceLayout::of(trace, c.s);
        ASSERT_EQ(layout.nodeSlots.size(), c.seeds + c.depth) << c.name;
        for (int ring = 0; ring <= c.depth; ++ring) {
            // Slots run ring by ring, seeds first. Ring 0 is checked on its first seed, and ring
            // r, with one node, sits at index seeds + r - 1.
            const KnowledgeTraceSlot& slot = layout.nodeSlots[ring == 0 ? 0 : c.seeds + ring - 1];
            EXPECT_EQ(slot.ring, ring) << c.name;
            const QPointF offset = slot.at - layout.center;
            // At -pi / 2 the cosine is zero and the sine is -1, so x stays at the centre and y is
            // negative, which is up on a canvas whose y grows downwards. Radius 150 gives an
            // offset of (0, -123).
            EXPECT_NEAR(offset.x(), 1.2 * c.radii[ring] * std::cos(c.firstAngle), 1e-6) << c.name << " ring " << ring;
            EXPECT_NEAR(offset.y(), 0.82 * c.radii[ring] * std::sin(c.firstAngle), 1e-6) << c.name << " ring " << ring;
        }
        // The other seeds follow clockwise at equal shares of the turn.
        for (int i = 1; i < c.seeds; ++i) {
            // With five seeds the step is 72 degrees, so s1 sits at -18 degrees, to the upper
            // right of the centre.
            const double angle = c.firstAngle + 2 * pi * i / c.seeds;
            const QPointF offset = layout.nodeSlots[i].at - layout.center;
            EXPECT_NEAR(offset.x(), 1.2 * c.radii[0] * std::cos(angle), 1e-6) << c.name << " seed " << i;
            EXPECT_NEAR(offset.y(), 0.82 * c.radii[0] * std::sin(angle), 1e-6) << c.name << " seed " << i;
        }
    }
}

TEST(KnowledgeTraceLayout, EstimatesBoxesByCodePoint)
{
    struct Case {
        const char* name;
        QString text;
        double s;
        bool question;
        QSizeF box;
    };
    // The expected node widths fit 24 plus 8.2 for a narrow code point and 14.5 for a wide one:
    // ten Latin letters give 24 + 82 = 106, four full-width forms 24 + 58 = 82. The surrogate pair
    // gives 32.2, one narrow code point; counted as two units it would be 40.4. Heights grow by
    // 19.6 a line, from 51.6 to 71.2 for a node and from 43.6 to 82.8 for a question of three
    // lines. Long texts stop at width 190, or 240 for a question.
    const QList<Case> cases{
        {"30 Hangul syllables", QString(30, QChar(0xAC00)), 1, false, {190, 71.2}},
        {"10 Latin letters", QStringLiteral("abcdefghij"), 1, false, {106, 51.6}},
        {"10 Latin letters, scaled", QStringLiteral("abcdefghij"), 2, false, {212, 103.2}},
        {"a surrogate pair is one code point", QString::fromUtf8("\xF0\x9F\x98\x80"), 1, false, {32.2, 51.6}},
        {"full-width forms are wide", QString(4, QChar(0xFF21)), 1, false, {82, 51.6}},
        {"a long node label stays at two lines", QString(60, QChar(0xAC00)), 1, false, {190, 71.2}},
        {"a long question stops at three lines", QString(60, QChar(0xAC00)), 1, true, {240, 82.8}},
        {"a short question", QStringLiteral("abc"), 1, true, {56.6, 43.6}},
    };
    for (const Case& c : cases) {
        const QSizeF box = KnowledgeTraceLayout::boxOf(c.text, c.s, c.question);
        EXPECT_NEAR(box.width(), c.box.width(), 1e-9) << c.name;
        EXPECT_NEAR(box.height(), c.box.height(), 1e-9) << c.name;
    }
}

TEST(KnowledgeTraceLayout, RelaxationKeepsEveryBoxTenApartFromTheOthersAndTheQuestion)
{
    // Sixty nodes in three rings under six seeds, with labels of very different widths and a few
    // evidence paths.
    knowledge_graph::KnowledgeTrace trace;
    trace.question = QStringLiteral("환불 승인 기한과 부분 환불의 감사 기록은 어디에 있나요?");
    const QStringList labels{"결제", "부분 환불은 관리자가 승인한다", "RefundService.approve", "기한", "승인 대기열과 알림",
                             "PaymentGateway", "감사 기록 남기기 규칙"};
    for (int i = 0; i < 60; ++i) {
        const int distance = i < 6 ? 0 : i < 24 ? 1 : 2;
        // Parents are dealt out in turn: n6 to n23 cycle through the six seeds, three children
        // each, and n24 to n59 cycle through those eighteen, two each. So n40 hangs from n22, and
        // n22 from n4.
        const std::optional<QString> parent = i < 6 ? std::nullopt : std::optional(QStringLiteral("n%1").arg(i < 24 ? (i - 6) % 6 : 6 + (i - 24) % 18));
        knowledge_graph::KnowledgeTraceNode node = traceNode(QStringLiteral("n%1").arg(i), distance, parent, i % 3);
        node.label = labels[i % labels.size()];
        trace.nodes.append(node);
        // Only nodes from index 6 on have a parent, so the dereference in the other branch relies
        // on this same bound.
        if (i < 6)
            trace.seeds.append(node.id);
        else
            trace.hops.append(reachingHop(*parent, node.id, distance));
    }
    // Each path follows the parents computed above, from seed to node. By position alone these
    // nodes come late: n20 is fifteenth in its ring, n40 seventeenth and n59 last.
    trace.evidence = {evidenceOf(1, "n40", {"n4", "n22", "n40"}), evidenceOf(2, "n59", {"n5", "n23", "n59"}),
                      evidenceOf(3, "n20", {"n2", "n20"})};
    const double s = 1.25;
    const KnowledgeTraceLayout layout = KnowledgeTraceLayout::of(trace, s);
    // Of the sixty nodes, all 6 seeds stay, but only 9 of 18 in the first outer ring and 12 of 36
    // in the second. The assertion stops the test here, since the pair checks would mean little on
    // another selection.
    ASSERT_EQ(layout.nodeSlots.size(), 6 + 9 + 12);
    const QSizeF question = KnowledgeTraceLayout::boxOf(trace.question, s, true);
    for (qsizetype i = 0; i < layout.nodeSlots.size(); ++i) {
        const KnowledgeTraceSlot& a = layout.nodeSlots[i];
        const QSizeF boxA = KnowledgeTraceLayout::boxOf(a.node.label, s);
        // A negative overlap is a gap, so at scale 1.25 the boxes must be at least 12.5 apart. The
        // small tolerance absorbs rounding in the relaxation.
        EXPECT_LE(KnowledgeTraceLayout::overlap(a.at, boxA, layout.center, question), -10 * s + 1e-6) << a.node.id.toStdString();
        // Starting at i + 1 checks each pair once and never a box against itself.
        for (qsizetype j = i + 1; j < layout.nodeSlots.size(); ++j) {
            const KnowledgeTraceSlot& b = layout.nodeSlots[j];
            EXPECT_LE(KnowledgeTraceLayout::overlap(a.at, boxA, b.at, KnowledgeTraceLayout::boxOf(b.node.label, s)), -10 * s + 1e-6)
                << a.node.id.toStdString() << " and " << b.node.id.toStdString();
        }
        // Everything stays on the canvas, 40 from its edges.
        EXPECT_GE(a.at.x() - boxA.width() / 2, 40 * s - 1e-6);
        // The slot's point is the middle of its box, hence the half widths and heights; the margin
        // at this scale is 50.
        EXPECT_LE(a.at.x() + boxA.width() / 2, layout.size.width() - 40 * s + 1e-6);
        EXPECT_GE(a.at.y() - boxA.height() / 2, 40 * s - 1e-6);
        EXPECT_LE(a.at.y() + boxA.height() / 2, layout.size.height() - 40 * s + 1e-6);
    }
    // Their presence also shows that n22, n4 and the other nodes on the paths survived, because a
    // node is left out when its parent is cut.
    EXPECT_TRUE(layout.positions.contains("n40") && layout.positions.contains("n59") && layout.positions.contains("n20"))
        << "evidence paths rank first in their rings";
}

} // namespace
} // namespace varnel::renewal_app
