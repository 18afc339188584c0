/*
 * Turns a trace into fixed positions in one pass through of(). It picks the nodes of each ring,
 * gives each ring a radius and each node an angle, places the boxes around the origin, lets
 * traceRelax() part them, and only then moves everything into canvas coordinates. The order
 * matters: evidence paths must be known before nodes are ranked and cut, and all rings must be
 * chosen before the angles, which depend on how many descendants were kept.
 */
#include "renewal_app/knowledge/trace/knowledge_trace_layout.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>

namespace varnel::renewal_app {


namespace {

constexpr double kTracePi = std::numbers::pi;
// Ranks off every evidence path sort after all the ranks on one.
constexpr qint64 kTraceOffPath = 1'048'576;
constexpr double kTraceArcPerNode = 170;
constexpr double kTraceRingStep = 115;
constexpr double kTraceGap = 10;
constexpr int kTracePasses = 80;
constexpr double kTraceMinMove = 4;
constexpr double kTraceMargin = 40;

// Hangul, CJK and fullwidth characters, which boxOf() counts as wider than the rest.
bool traceWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
}

// A vector of almost no length has no direction, so the fallback stands in and a division by zero
// is avoided.
QPointF traceUnit(QPointF v, QPointF fallback)
{
    const double length = std::hypot(v.x(), v.y());
    return length < 0.001 ? fallback : v / length;
}

// The number of nodes a ring takes by rank. It is not a hard limit, since take() also keeps nodes
// on an evidence path beyond it.
int traceRingCount(int ring)
{
    return ring == 0 ? 6 : ring == 1 ? 9 : ring == 2 ? 12 : 14;
}

struct TracePlaced {
    knowledge_graph::KnowledgeTraceNode node;
    int ring = 0;
    double angle = 0;
    // The box's centre relative to the question at the origin, until of() adds the canvas centre.
    QPointF at;
    QSizeF box;
};

// Pushes boxes apart, each the question box and each other, until a pass moves nothing.
void traceRelax(QList<TracePlaced>& nodes, QSizeF question, double s)
{
    const double gap = kTraceGap * s;
    // The pass limit bounds the work when crowded boxes keep pushing each other back.
    for (int pass = 0; pass < kTracePasses; ++pass) {
        bool moved = false;
        for (TracePlaced& node : nodes) {
            const double o = KnowledgeTraceLayout::overlap({}, question, node.at, node.box);
            if (o > -gap) {
                // Moves straight outwards, which keeps the node's direction from the centre. At
                // scale 1 an overlap of 3 gives a push of 13; a gap of 8 lacks only 2, so the
                // minimum move of 4 applies and the passes do not creep.
                node.at += traceUnit(node.at, {0, -1}) * std::max(o + gap, kTraceMinMove);
                moved = true;
            }
        }
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            for (qsizetype j = i + 1; j < nodes.size(); ++j) {
                TracePlaced& a = nodes[i];
                TracePlaced& b = nodes[j];
                const double o = KnowledgeTraceLayout::overlap(a.at, a.box, b.at, b.box);
                if (o <= -gap)
                    continue;
                const double p = o + gap;
                // Neighbours on one ring share the push, half each, along the line between them.
                // Across rings only the outer node moves, outwards, so an inner ring is not
                // disturbed by the ones around it.
                if (a.ring == b.ring) {
                    const QPointF d = traceUnit(b.at - a.at, {1, 0});
                    a.at -= d * (p / 2);
                    b.at += d * (p / 2);
                } else {
                    TracePlaced& outer = a.ring > b.ring ? a : b;
                    outer.at += traceUnit(outer.at, {0, -1}) * std::max(p, kTraceMinMove);
                }
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}

} // namespace

// At scale 1, ten wide characters sum to 145, giving one line and a box of 169 by 51.6. Twenty sum
// to 290, which exceeds the 166 left inside the padding, so the box is 190 wide with two lines,
// 71.2 high. Empty text still gets one line, and longer text is capped at two lines, or three for
// the question.
QSizeF KnowledgeTraceLayout::boxOf(const QString& text, double s, bool question)
{
    double sum = 0;
    for (char32_t c : text.toUcs4())
        sum += traceWide(c) ? 14.5 : 8.2;
    const double maxWidth = question ? 240 : 190;
    const double padding = question ? 32 : 24;
    const int lines = std::clamp(static_cast<int>(std::ceil(sum / (maxWidth - padding))), 1, question ? 3 : 2);
    return {std::min(maxWidth, sum + padding) * s, ((question ? 24 : 32) + 19.6 * lines) * s};
}

double KnowledgeTraceLayout::overlap(QPointF a, QSizeF sizeA, QPointF b, QSizeF sizeB)
{
    // Boxes overlap only if they do so on both axes, so the smaller value decides. Two boxes of
    // 100 by 50 with centres 90 apart sideways give min(10, 50) = 10.
    return std::min((sizeA.width() + sizeB.width()) / 2 - std::abs(a.x() - b.x()),
                    (sizeA.height() + sizeB.height()) / 2 - std::abs(a.y() - b.y()));
}

QList<knowledge_graph::KnowledgeTraceNode> KnowledgeTraceLayout::take(const QList<knowledge_graph::KnowledgeTraceNode>& nodes, int count, const QSet<QString>& pathIds)
{
    QList<knowledge_graph::KnowledgeTraceNode> kept;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        // The count applies to the position in the list, so callers sort by rank first. Path nodes
        // then lead, and others only fill the places left under the count.
        if (i < count || pathIds.contains(nodes[i].id))
            kept.append(nodes[i]);
    }
    return kept;
}

QList<KnowledgeTraceSlot> KnowledgeTraceLayout::seeds() const
{
    QList<KnowledgeTraceSlot> seeds;
    for (const KnowledgeTraceSlot& slot : nodeSlots) {
        if (slot.ring == 0)
            seeds.append(slot);
    }
    return seeds;
}

KnowledgeTraceLayout KnowledgeTraceLayout::of(const knowledge_graph::KnowledgeTrace& trace, double s)
{
    KnowledgeTraceLayout layout;
    for (const auto& evidence : trace.evidence) {
        for (const QString& id : evidence.via)
            layout.pathIds.insert(id);
    }

    QHash<QString, knowledge_graph::KnowledgeTraceNode> byId;
    QHash<QString, qint64> position;
    QStringList order;
    for (qsizetype i = 0; i < trace.nodes.size(); ++i) {
        const knowledge_graph::KnowledgeTraceNode& node = trace.nodes[i];
        // An id that occurs twice is listed once, at its first place, but its record and position
        // are those of the last occurrence.
        if (!byId.contains(node.id))
            order.append(node.id);
        byId.insert(node.id, node);
        position.insert(node.id, i);
    }
    // A path node at index 40 ranks 40, while one off the path at index 2 ranks 1048578 and so
    // comes later.
    const auto rank = [&](const QString& id) { return position.value(id) + (layout.pathIds.contains(id) ? 0 : kTraceOffPath); };
    const auto byRank = [&](QList<knowledge_graph::KnowledgeTraceNode>& nodes) {
        std::stable_sort(nodes.begin(), nodes.end(),
                         [&](const knowledge_graph::KnowledgeTraceNode& a, const knowledge_graph::KnowledgeTraceNode& b) { return rank(a.id) < rank(b.id); });
    };

    QList<QList<knowledge_graph::KnowledgeTraceNode>> rings;
    QSet<QString> placed;
    QList<knowledge_graph::KnowledgeTraceNode> first;
    for (const QString& id : trace.seeds) {
        // Seeds without a node in the trace are dropped and repeated ones are taken once. If none
        // remain there are no rings, and only the question box is laid out.
        if (byId.contains(id) && !std::any_of(first.begin(), first.end(), [&](const auto& n) { return n.id == id; }))
            first.append(byId.value(id));
    }
    byRank(first);
    first = take(first, traceRingCount(0), layout.pathIds);
    if (!first.isEmpty()) {
        rings.append(first);
        for (const knowledge_graph::KnowledgeTraceNode& node : first)
            placed.insert(node.id);
    }
    for (int j = 1; !rings.isEmpty(); ++j) {
        QList<knowledge_graph::KnowledgeTraceNode> ring;
        for (const QString& id : order) {
            const knowledge_graph::KnowledgeTraceNode& node = byId[id];
            // The parent must already be placed, so cutting a node also drops its descendants. It
            // also puts every parent on an earlier ring than its children, so the recursions below
            // cannot loop.
            if (node.distance == j && node.parent && placed.contains(*node.parent) && !placed.contains(id))
                ring.append(node);
        }
        if (ring.isEmpty())
            break;
        byRank(ring);
        ring = take(ring, traceRingCount(j), layout.pathIds);
        for (const knowledge_graph::KnowledgeTraceNode& node : ring)
            placed.insert(node.id);
        rings.append(ring);
    }

    QList<double> radii;
    for (qsizetype k = 0; k < rings.size(); ++k) {
        const double base = k == 0 ? (rings.size() == 1 ? 150 * s : 110 * s) : radii[k - 1] + kTraceRingStep * s;
        // The ring must be long enough for its nodes. At scale 1, six seeds need 6 * 170 / 2π,
        // about 162, which beats the base of 110; nine nodes on the next ring need about 244, less
        // than 162 + 115, so the step decides.
        radii.append(std::max(base, rings[k].size() * kTraceArcPerNode * s / (2 * kTracePi)));
    }

    std::map<QString, QList<QString>> children;
    for (qsizetype k = 1; k < rings.size(); ++k) {
        for (const knowledge_graph::KnowledgeTraceNode& node : rings[k])
            children[*node.parent].append(node.id);
    }
    QHash<QString, double> weights;
    std::function<double(const QString&)> weigh = [&](const QString& id) -> double {
        if (const auto known = weights.constFind(id); known != weights.constEnd())
            return *known;
        double sum = 0;
        if (const auto found = children.find(id); found != children.end()) {
            for (const QString& child : found->second)
                sum += weigh(child);
        }
        // A node without children weighs 1 and a parent the sum of its children, so a weight is
        // the number of leaves under a node and crowded branches get wider sectors.
        const double weight = std::max(1.0, sum);
        weights.insert(id, weight);
        return weight;
    };
    QHash<QString, double> angles;
    std::function<void(const QStringList&, double, double)> spread = [&](const QStringList& ids, double start, double span) {
        double total = 0;
        for (const QString& id : ids)
            total += weigh(id);
        double cursor = start;
        for (const QString& id : ids) {
            const double share = span * weigh(id) / total;
            const double angle = cursor + share / 2;
            angles.insert(id, angle);
            if (const auto found = children.find(id); found != children.end()) {
                // Children share their parent's sector, centred on its angle, but at most 240
                // degrees. Without the limit the children of a lone seed would spread round the
                // full circle.
                const double c = std::min(share, 4 * kTracePi / 3);
                spread(found->second, angle - c / 2, c);
            }
            cursor += share;
        }
    };
    if (!rings.isEmpty()) {
        QStringList seedIds;
        double total = 0;
        for (const knowledge_graph::KnowledgeTraceNode& node : rings[0]) {
            seedIds.append(node.id);
            total += weigh(node.id);
        }
        // Starts half a share early so that the first seed sits straight above the question, as y
        // grows downwards. With weights 3 and 1 the shares are 270 and 90 degrees, which puts the
        // seeds at -90 and 90.
        spread(seedIds, -kTracePi / 2 - (2 * kTracePi * weigh(seedIds.first()) / total) / 2, 2 * kTracePi);
    }

    QList<TracePlaced> nodes;
    for (qsizetype k = 0; k < rings.size(); ++k) {
        const double radius = radii[k];
        QList<double> sorted;
        for (const knowledge_graph::KnowledgeTraceNode& node : rings[k])
            sorted.append(angles.value(node.id));
        // The spacing works on the ring's angles in angular order; nodes keep their own raised angle.
        QList<qsizetype> byAngle(rings[k].size());
        std::iota(byAngle.begin(), byAngle.end(), 0);
        std::stable_sort(byAngle.begin(), byAngle.end(), [&](qsizetype a, qsizetype b) { return sorted[a] < sorted[b]; });
        double pushed = 0;
        for (qsizetype i = 1; i < byAngle.size(); ++i) {
            // Each node must be at least one arc length past its predecessor in angle. The last
            // and the first are not compared across the full turn; traceRelax() handles boxes that
            // meet there.
            const double least = sorted[byAngle[i - 1]] + kTraceArcPerNode * s / radius;
            if (sorted[byAngle[i]] < least) {
                pushed += least - sorted[byAngle[i]];
                sorted[byAngle[i]] = least;
            }
        }
        for (qsizetype i = 0; i < rings[k].size(); ++i) {
            // Turns the whole ring back by half the average raise, so the spacing does not drift
            // one way. With a least step of 1, angles 0, 0.4 and 2 become 0, 1 and 2; the raise of
            // 0.6 over three nodes shifts each by 0.1, to -0.1, 0.9 and 1.9.
            const double angle = sorted[i] - pushed / (2 * rings[k].size());
            const knowledge_graph::KnowledgeTraceNode& node = rings[k][i];
            nodes.append({node, static_cast<int>(k), angle,
                          QPointF(1.2 * radius * std::cos(angle), 0.82 * radius * std::sin(angle)), boxOf(node.label, s)});
        }
    }

    const QSizeF question = boxOf(trace.question, s, true);
    traceRelax(nodes, question, s);

    double halfWidth = question.width() / 2;
    double halfHeight = question.height() / 2;
    for (const TracePlaced& node : nodes) {
        halfWidth = std::max(halfWidth, std::abs(node.at.x()) + node.box.width() / 2);
        halfHeight = std::max(halfHeight, std::abs(node.at.y()) + node.box.height() / 2);
    }
    // The extent is the farthest reach on either side, doubled, which keeps the question in the
    // exact middle. At scale 1 a box edge 400 from the centre gives a width of 880.
    layout.size = {std::max(640 * s, 2 * (halfWidth + kTraceMargin * s)), std::max(480 * s, 2 * (halfHeight + kTraceMargin * s))};
    layout.center = {layout.size.width() / 2, layout.size.height() / 2};
    for (const TracePlaced& node : nodes) {
        layout.nodeSlots.append({node.at + layout.center, node.node, node.ring});
        layout.positions.insert(node.node.id, node.at + layout.center);
    }

    // Reaching hops must come before the cross links: KnowledgeTraceMotion stops at the first hop
    // without a reached node and matches its windows to hops by index.
    for (const knowledge_graph::KnowledgeHop& hop : trace.hops) {
        if (hop.reached && placed.contains(*hop.reached))
            layout.hops.append(hop);
    }
    for (const knowledge_graph::KnowledgeHop& hop : trace.hops) {
        if (!hop.reached && placed.contains(hop.source) && placed.contains(hop.target))
            layout.hops.append(hop);
    }
    return layout;
}

} // namespace varnel::renewal_app
