/*
 * Turns a trace, its layout and the motion's clock into values to paint and lines of text, keeping
 * no state between calls. knowledgeTraceEdges asks the motion how far each line's window has run,
 * cuts the line to that fraction and picks colour and dash from the hovered chain and the hop's
 * confidence. A hop that is still growing also gets a streak from knowledgeComet. The chain comes
 * from knowledgeTraceChain, and a stroke's dash length is what knowledgeDashes takes to cut a line
 * into pieces.
 */
#include "renewal_app/knowledge/trace/knowledge_trace_rules.h"

#include "renewal_app/knowledge/trace/knowledge_trace_motion.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel::renewal_app {


namespace {

// The longest streak, in the same units as the line. knowledgeComet divides it by the line's
// length, so on a line of 256 the tail trails the head by a fraction of 0.25.
constexpr double kTraceCometLength = 64;

QColor traceWithAlpha(QColor color, double alpha)
{
    // Replaces the colour's own alpha rather than multiplying it; the clamp keeps the value in the
    // 0 to 1 range QColor accepts.
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// The start stays fixed and only the end moves: from (0, 0) to (100, 40) at 0.5 gives a line
// ending at (50, 20).
QLineF traceGrown(QPointF from, QPointF to, double fraction)
{
    return {from, from + (to - from) * fraction};
}

// The value is a dash length for knowledgeDashes, where 0 means solid, 6 gets a gap of 5 and 2 a
// gap of 4. The return after the switch covers a value outside the enumerators.
double traceDashOf(knowledge_graph::KnowledgeConfidence confidence)
{
    switch (confidence) {
    case knowledge_graph::KnowledgeConfidence::extracted: return 0;
    case knowledge_graph::KnowledgeConfidence::inferred: return 6;
    case knowledge_graph::KnowledgeConfidence::ambiguous: return 2;
    }
    return 0;
}

} // namespace

QString knowledgeKindWord(knowledge_graph::KnowledgeNodeKind kind)
{
    switch (kind) {
    case knowledge_graph::KnowledgeNodeKind::page: return QStringLiteral("문서");
    case knowledge_graph::KnowledgeNodeKind::heading: return QStringLiteral("제목");
    case knowledge_graph::KnowledgeNodeKind::code: return QStringLiteral("코드");
    case knowledge_graph::KnowledgeNodeKind::rationale: return QStringLiteral("근거 메모");
    case knowledge_graph::KnowledgeNodeKind::concept_: return QStringLiteral("개념");
    }
    return {};
}

// Follows parent links upwards, and the result set doubles as the loop guard: with a under b and b
// under a, the walk stops after two ids. Each step scans the node list, so the cost is nodes times
// chain length.
QSet<QString> knowledgeTraceChain(const knowledge_graph::KnowledgeTrace& trace, const QString& id)
{
    QSet<QString> chain;
    std::optional<QString> current = id;
    while (current && !chain.contains(*current)) {
        const auto node = std::find_if(trace.nodes.begin(), trace.nodes.end(), [&](const auto& n) { return n.id == *current; });
        if (node == trace.nodes.end())
            break;
        chain.insert(*current);
        current = node->parent;
    }
    // The hovered id belongs to its own chain even when the trace does not know it.
    chain.insert(id);
    return chain;
}

// Being outside the chain wins over everything else, so even a seed drops to 0.3 while another
// branch is hovered. The caller multiplies in the fade-in.
double knowledgeChipOpacity(bool inChain, double score, bool emphasised)
{
    if (!inChain)
        return 0.3;
    return score > 0 || emphasised ? 1 : 0.62;
}

// A 2000 by 1000 layout in a 1000 by 800 viewport takes the smallest of 1, 0.5 and 0.8, so the
// scale is 0.5, x is 0 and y is (800 - 500) / 2 = 150.
KnowledgeTraceFit knowledgeTraceFit(QSizeF layout, QSizeF viewport)
{
    // Keeps the divisions below from meeting a zero side; the default fit is scale 1 at the
    // origin.
    if (layout.isEmpty())
        return {};
    const double k = std::min({1.0, viewport.width() / layout.width(), viewport.height() / layout.height()});
    return {k, (viewport.width() - layout.width() * k) / 2, (viewport.height() - layout.height() * k) / 2};
}

// A line of 20 with dash 6 has gap 5, so dashes start at 0 and 11 and cover 0 to 6 and 11 to 17.
// On a line of 14 the second is cut short at 14.
QList<QLineF> knowledgeDashes(const QLineF& line, double dash)
{
    const double length = line.length();
    // Also protects the divisions by length below.
    if (length < 0.5)
        return {};
    if (dash <= 0)
        return {line};
    const double gap = dash >= 3 ? 5 : 4;
    QList<QLineF> dashes;
    for (double d = 0; d < length; d += dash + gap)
        dashes.append({line.pointAt(d / length), line.pointAt(std::min(d + dash, length) / length)});
    return dashes;
}

// The position follows an eased curve while the alpha follows the raw progress. For a line of 256
// at progress 0.5, the head is at 128, the tail at 64 and the alpha at its peak of 1.
std::optional<KnowledgeTraceComet> knowledgeComet(QPointF from, QPointF to, double progress)
{
    const QLineF line(from, to);
    const double length = line.length();
    if (length < 1)
        return std::nullopt;
    const double p = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(progress);
    const QPointF head = line.pointAt(p);
    // Early in the run the full streak would reach back past the start, so the tail waits at 0
    // until the head is far enough along.
    const QPointF tail = line.pointAt(std::max(p - kTraceCometLength / length, 0.0));
    // The easing starts slowly: at progress 0.05 the head has covered only 0.0005 of the line, too
    // little to draw.
    if (QLineF(tail, head).length() < 0.5)
        return std::nullopt;
    return KnowledgeTraceComet{tail, head, std::sin(std::numbers::pi * progress)};
}

KnowledgeTraceEdgeList knowledgeTraceEdges(const KnowledgeTraceLayout& layout, const KnowledgeTraceMotion& motion,
                                           const std::optional<QSet<QString>>& chain)
{
    KnowledgeTraceEdgeList edges;
    const QColor accent = knowledgeTraceAccent();
    const QColor grey = knowledgeTraceGrey();
    for (const KnowledgeTraceSlot& seed : layout.seeds()) {
        const double w = motion.window(motion.seedWindow(seed.node.id));
        if (w <= 0)
            continue;
        // Without a hovered chain every seed line is lit.
        const bool lit = !chain || chain->contains(seed.node.id);
        edges.strokes.append({traceGrown(layout.center, seed.at, w), traceWithAlpha(accent, lit ? 0.75 : 0.2), 1.5, 6});
    }
    for (qsizetype i = 0; i < layout.hops.size(); ++i) {
        const knowledge_graph::KnowledgeHop& hop = layout.hops[i];
        const double dash = traceDashOf(hop.confidence);
        // A hop that reached no node is a cross link. It doesn't grow but fades in whole over 0.3
        // seconds from evidenceStart: 0.15 seconds in, c is 0.5 and the alpha is 0.35 without a
        // hover.
        if (!hop.reached) {
            const double c = std::clamp((motion.time() - motion.evidenceStart()) / 0.3, 0.0, 1.0);
            if (c > 0 && layout.positions.contains(hop.source) && layout.positions.contains(hop.target))
                edges.strokes.append({QLineF(layout.positions.value(hop.source), layout.positions.value(hop.target)),
                                      traceWithAlpha(grey, c * (chain ? 0.25 : 0.7)), 1, dash});
            continue;
        }
        const QString& reached = *hop.reached;
        // The walk may cross a link against its direction, so the line grows from whichever end
        // was not the one reached.
        const QString& fromId = reached == hop.target ? hop.source : hop.target;
        // A lookup of an unknown id would yield a default point and draw a line to the canvas
        // origin.
        if (!layout.positions.contains(fromId) || !layout.positions.contains(reached))
            continue;
        // Windows are looked up by the hop's place in layout.hops, so i must count skipped hops
        // too.
        const double w = motion.window(motion.hopWindow(i));
        if (w <= 0)
            continue;
        const QPointF from = layout.positions.value(fromId);
        const QPointF to = layout.positions.value(reached);
        // A hover replaces the layout's own path: only hops that reach a node in the chain are
        // then accented.
        const bool onPath = chain ? chain->contains(reached) : layout.pathIds.contains(reached);
        if (onPath)
            edges.strokes.append({traceGrown(from, to, w), traceWithAlpha(accent, 0.85), 1.6, dash});
        else
            edges.strokes.append({traceGrown(from, to, w), traceWithAlpha(grey, chain ? 0.35 : 1), 1, dash});
        // At w 1 the hop is complete and keeps its stroke but loses the streak.
        if (w > 0 && w < 1) {
            if (const auto comet = knowledgeComet(from, to, w))
                edges.comets.append(*comet);
        }
    }
    return edges;
}

// The drawn count appears only when it is below the visited count: 40 visited and 24 drawn reads
// "방문 40 · 그림 24".
QString knowledgeCountsLine(const knowledge_graph::KnowledgeTrace& trace, qint64 drawnCount)
{
    QStringList parts{QStringLiteral("시작 %1").arg(trace.seeds.size())};
    if (drawnCount < trace.visited)
        parts.append(QStringLiteral("방문 %1 · 그림 %2").arg(trace.visited).arg(drawnCount));
    else
        parts.append(QStringLiteral("방문 %1").arg(trace.visited));
    parts.append(QStringLiteral("그래프 %1").arg(trace.graphSize));
    return parts.join(QStringLiteral(" · "));
}

QString knowledgeGraphifyLine(knowledge_graph::GraphifyStatus status, const std::optional<QString>& version)
{
    switch (status) {
    case knowledge_graph::GraphifyStatus::absent:
        return QStringLiteral("문서만 찾았어요. 프로젝트에 graphify-out/graph.json 이 있으면 코드도 함께 찾습니다.");
    case knowledge_graph::GraphifyStatus::merged:
        // Without a version the prefix would end in a blank, and the next literal starts with one;
        // trimming first leaves a single space.
        return (QStringLiteral("코드 · Graphify ") + version.value_or(QString())).trimmed()
            + QStringLiteral(" 그래프 포함. 실선은 원문에서 읽은 연결, 점선은 추론한 연결.");
    case knowledge_graph::GraphifyStatus::tooLarge: return QStringLiteral("graphify-out/graph.json 이 너무 커서 읽지 않았어요.");
    case knowledge_graph::GraphifyStatus::unreadable: return QStringLiteral("graphify-out/graph.json 을 읽지 못했어요.");
    case knowledge_graph::GraphifyStatus::unsupported: return QStringLiteral("graphify-out/graph.json 형식이 이 앱보다 새로워 읽지 않았어요.");
    }
    return {};
}

QString knowledgeNoEvidenceText(const knowledge_graph::KnowledgeTrace& trace)
{
    return trace.found() ? QStringLiteral("질문의 낱말이 든 문단을 찾지 못했어요. 시작 노드 둘레만 보여 줍니다.")
                         : QStringLiteral("그래프에서 질문의 낱말을 찾지 못했어요. 문서에 쓰인 낱말로 다시 물어 보세요.");
}

std::optional<QString> knowledgeExcerpt(const knowledge_graph::KnowledgeEvidence& evidence)
{
    if (evidence.excerpt.isEmpty())
        return std::nullopt;
    return evidence.truncated ? evidence.excerpt + QStringLiteral(" …") : evidence.excerpt;
}

// An id missing from the trace's nodes is shown as it is, so the path keeps all its steps.
std::optional<QString> knowledgePathLine(const knowledge_graph::KnowledgeTrace& trace, const knowledge_graph::KnowledgeEvidence& evidence)
{
    if (evidence.via.size() < 2)
        return std::nullopt;
    QStringList labels;
    for (const QString& id : evidence.via) {
        const auto node = std::find_if(trace.nodes.begin(), trace.nodes.end(), [&](const auto& n) { return n.id == id; });
        labels.append(node == trace.nodes.end() ? id : node->label);
    }
    return QStringLiteral("경로 · ") + labels.join(QStringLiteral(" → "));
}

} // namespace varnel::renewal_app
