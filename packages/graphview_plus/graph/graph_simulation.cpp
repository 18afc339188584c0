/*
 * Lays the graph out with forces that cool down. In one tick repulsion, link pull and gravity
 * change the velocities, scaled by the shared `alpha_`; the nodes then move, overlapping ones are
 * pushed apart and positions are clamped to the bounds. `alpha_` drifts towards its target, and
 * once it is low with a zero target, ticks do nothing until a reheat or a new target. Nodes are
 * changed in place, so whoever shares them sees the result directly.
 */
#include "graphview_plus/graph/graph_simulation.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel::graphview_plus {
namespace {

double lengthSquared(QPointF v) { return QPointF::dotProduct(v, v); }

// A generator that keeps answering the centre would never give a usable direction; after this many
// draws the jitter takes a fixed one instead of spinning.
constexpr int kJitterDraws = 16;

} // namespace

GraphSimulation::GraphSimulation(UniformRandom random) : random_(std::move(random)) {}

void GraphSimulation::reheat(double value)
{
    // This can raise the heat but not lower it: asking for 0.3 while it stands at 1 leaves 1.
    alpha_ = std::max(alpha_, value);
}

QPointF GraphSimulation::coincidenceJitter() const
{
    // A zero vector here would divide the link and overlap steps by a zero distance, and the NaN
    // would spread to every node on the following ticks; so it is drawn again until it is not zero.
    for (int draw = 0; draw < kJitterDraws; ++draw) {
        const QPointF jitter(drawCentred(random_, kCoincidenceJitter), drawCentred(random_, kCoincidenceJitter));
        if (!jitter.isNull())
            return jitter;
    }
    return {kCoincidenceJitter, 0};
}

QPointF GraphSimulation::separation(const GraphNode& from, const GraphNode& to) const
{
    const QPointF d = to.position - from.position;
    return lengthSquared(d) < 1 ? coincidenceJitter() : d;
}

bool GraphSimulation::tick()
{
    if (alpha_ < kAlphaMin && alphaTarget_ == 0)
        return false;
    alpha_ += (alphaTarget_ - alpha_) * kAlphaDecay;

    // Links to nodes still waiting count as well, so a visible node's degree stays the same while
    // its neighbours appear.
    QHash<const GraphNode*, int> degrees;
    for (const GraphEdge& edge : std::as_const(edges_)) {
        ++degrees[edge.source.get()];
        ++degrees[edge.target.get()];
    }
    repel(degrees);
    pullLinks(degrees);
    applyGravity();
    recentre();

    for (const GraphNodePtr& node : std::as_const(nodes_)) {
        if (node->pinned) {
            node->velocity = {};
            continue;
        }
        node->velocity *= kVelocityRetention;
        node->position += node->velocity;
    }
    // Pushing one pair apart can press a node into a third, hence a second pass. Clamping comes
    // last so that no push leaves a node out of bounds.
    separateOverlaps();
    separateOverlaps();
    clampToBounds();
    return true;
}

void GraphSimulation::repel(const QHash<const GraphNode*, int>& degrees)
{
    for (qsizetype i = 0; i < nodes_.size(); ++i) {
        GraphNode& a = *nodes_[i];
        for (qsizetype j = i + 1; j < nodes_.size(); ++j) {
            GraphNode& b = *nodes_[j];
            const QPointF d = separation(a, b);
            const double q = std::max(lengthSquared(d), kRepulsionFloor);
            // Strength falls evenly with distance and reaches 0 at the reach, where the pair is
            // skipped.
            const double s = 1 - std::sqrt(q) / kRepulsionReach;
            if (s <= 0)
                continue;
            const int degreeSum = degrees.value(&a) + degrees.value(&b);
            const double k = (degreeSum * kDegreeWeight + 1) * kRepulsion * alpha_ * s / q;
            a.velocity -= d * k;
            b.velocity += d * k;
        }
    }
}

void GraphSimulation::pullLinks(const QHash<const GraphNode*, int>& degrees)
{
    for (const GraphEdge& edge : std::as_const(edges_)) {
        GraphNode& s = *edge.source;
        GraphNode& t = *edge.target;
        if (s.reveal == 0 || t.reveal == 0)
            continue;
        // The velocities already hold this tick's repulsion, so the pull works on where the ends
        // are heading.
        QPointF d = (t.position + t.velocity) - (s.position + s.velocity);
        if (lengthSquared(d) < 1)
            d = coincidenceJitter();
        const double ds = degrees.value(&s, 1);
        const double dt = degrees.value(&t, 1);
        // This is the diameter of a ring whose circumference seats the busier end's neighbours:
        // six slots of 20 need 120 / π, about 38, unless the minimum length is larger.
        const double rest = std::max(kMinLinkLength, std::max(ds, dt) * ((s.radius + t.radius) / 2 + kLinkMargin) / std::numbers::pi);
        const double length = std::sqrt(lengthSquared(d));
        // Negative when the link is shorter than its rest length, which pushes the ends apart.
        const double m = (length - rest) / length * alpha_ * kLinkStrength / std::min(ds, dt);
        // The busier end moves less: with degrees 3 and 1 for source and target, `b` is 0.75, so
        // the target takes three quarters of the change and the source one quarter.
        const double b = ds / (ds + dt);
        t.velocity -= d * m * b;
        s.velocity += d * m * (1 - b);
    }
}

void GraphSimulation::applyGravity()
{
    const double g = kGravity * alpha_;
    if (g == 0)
        return;
    for (const GraphNodePtr& node : std::as_const(nodes_))
        node->velocity -= node->position * g;
}

void GraphSimulation::recentre()
{
    // A held node stays under the pointer, so nothing shifts the whole layout while one is pinned.
    if (nodes_.isEmpty() || std::any_of(nodes_.cbegin(), nodes_.cend(), [](const GraphNodePtr& node) { return node->pinned; }))
        return;
    QPointF sum;
    for (const GraphNodePtr& node : std::as_const(nodes_))
        sum += node->position;
    const QPointF mean = sum / double(nodes_.size());
    for (const GraphNodePtr& node : std::as_const(nodes_))
        node->position -= mean;
}

void GraphSimulation::separateOverlaps()
{
    for (qsizetype i = 0; i < nodes_.size(); ++i) {
        GraphNode& a = *nodes_[i];
        for (qsizetype j = i + 1; j < nodes_.size(); ++j) {
            GraphNode& b = *nodes_[j];
            const QPointF d = separation(a, b);
            const double l = std::sqrt(lengthSquared(d));
            const double minimum = (a.radius + b.radius) / 2 + kOverlapMargin;
            if (l >= minimum)
                continue;
            const double f = drawCentred(random_, kOverlapJitter);
            const QPointF u = d / l;
            // The terms with `f` add a random sideways part. At distance 30 with a minimum of 40
            // the push along the line is 10, split 5 and 5 unless a node is pinned.
            const QPointF push = QPointF(u.x() - u.y() * f, u.y() + u.x() * f) * (minimum - l);
            if (a.pinned) {
                b.position += push;
            } else if (b.pinned) {
                a.position -= push;
            } else {
                a.position -= push / 2;
                b.position += push / 2;
            }
        }
    }
}

void GraphSimulation::clampToBounds()
{
    for (const GraphNodePtr& node : std::as_const(nodes_)) {
        const QPointF clamped(std::clamp(node->position.x(), -center_.x(), center_.x()),
                              std::clamp(node->position.y(), -center_.y(), center_.y()));
        // Exact comparison: QPointF's own is fuzzy and would leave a node a hair outside.
        if (clamped.x() != node->position.x() || clamped.y() != node->position.y()) {
            node->position = clamped;
            // Speed is dropped at the edge, or the node would keep pressing against it on the next
            // ticks.
            node->velocity = {};
        }
    }
}

} // namespace varnel::graphview_plus
