/*
 * Brings a graph into the force simulation little by little. Setting a graph sends nodes that were
 * already visible straight to the simulation and queues the others; each step then fades nodes in,
 * moves a few out of the queue, beside a linked neighbour where there is one, and ticks the
 * layout. The simulation's node list leaves queued nodes out, while its edges include them.
 * Dragging pins a node and keeps the layout warm.
 */
#include "graphview_plus/graph/graph_controller.h"

#include <algorithm>
#include <cmath>

namespace varnel::graphview_plus {
namespace {

constexpr double kRevealGain = 0.06;
constexpr double kRevealStart = 0.01;
// Nodes revealed at once: one for every this many nodes of the graph.
constexpr int kRevealBatch = 75;
// The countdown between reveals: this divided by the node count, within the bounds below.
constexpr int kRevealPacing = 150;
constexpr int kMinCountdown = 2;
constexpr int kMaxCountdown = 6;
constexpr double kNeighbourSpread = 40;
constexpr double kFreeSpread = 300;
constexpr double kStartSpeed = 4;
constexpr double kDragHeat = 0.3;

} // namespace

// `random_` must stay declared ahead of `simulation_`: members initialise in that order, so the
// copy precedes the move.
GraphController::GraphController(UniformRandom random, QObject* parent)
    : QObject(parent), random_(random), simulation_(std::move(random))
{
}

void GraphController::setPhysicsEnabled(bool enabled)
{
    if (physicsEnabled_ == enabled)
        return;
    physicsEnabled_ = enabled;
    emit changed();
}

GraphNodePtr GraphController::nodeById(const QString& id) const
{
    return nodesById_.value(id);
}

void GraphController::setGraph(const QList<GraphLink>& links, const QList<GraphNodePtr>& nodes)
{
    const QHash<QString, GraphNodePtr> previous = std::exchange(nodesById_, {});
    revealQueue_.clear();
    simulation_.nodes().clear();

    for (const GraphNodePtr& node : nodes) {
        nodesById_.insert(node->id, node);
        const GraphNodePtr old = previous.value(node->id);
        // A node still queued in the old graph has reveal 0 and no place to hand over, so it
        // queues again.
        if (old && old->reveal > 0) {
            node->position = old->position;
            node->velocity = old->velocity;
            node->reveal = old->reveal;
            node->pinned = old->pinned;
            simulation_.nodes().append(node);
        } else {
            node->reveal = 0;
            revealQueue_.append(node);
        }
    }

    // Edges take in queued nodes too, because the search for a visible neighbour reads them. A
    // link with an unknown end is dropped.
    QList<GraphEdge> edges;
    for (const GraphLink& link : links) {
        const GraphNodePtr source = nodesById_.value(link.source);
        const GraphNodePtr target = nodesById_.value(link.target);
        if (source && target)
            edges.append({source, target});
    }
    simulation_.setEdges(std::move(edges));
    simulation_.reheat(1);
    emit changed();
}

void GraphController::step()
{
    if (revealStep())
        simulation_.reheat(kDragHeat);
    if (physicsEnabled_)
        simulation_.tick();
}

bool GraphController::revealStep()
{
    // Fading comes before revealing, so a fresh node keeps its 0.01 until the next tick and is
    // full after 17 ticks: 0.01 + 17 × 0.06 passes 1.
    bool changedAny = false;
    for (const GraphNodePtr& node : std::as_const(simulation_.nodes())) {
        if (node->reveal < 1) {
            node->reveal = std::min(1.0, node->reveal + kRevealGain);
            changedAny = true;
        }
    }
    if (revealQueue_.isEmpty())
        return changedAny;
    // The value is tested before it is lowered, so a countdown of 2 skips two ticks and reveals on
    // the third. The initial 0 reveals at once.
    if (revealCountdown_-- >= 1)
        return changedAny;

    const int count = int(nodesById_.size());
    // 40 nodes give 3; 10 nodes give 15, cut to 6; 200 nodes give 0, raised to 2.
    revealCountdown_ = std::clamp(kRevealPacing / std::max(count, 1), kMinCountdown, kMaxCountdown);
    const int batch = (count + kRevealBatch - 1) / kRevealBatch;
    for (int i = 0; i < batch && !revealQueue_.isEmpty(); ++i)
        revealNode(takeNextToReveal());
    return true;
}

GraphNodePtr GraphController::takeNextToReveal()
{
    // The first queued node that can appear beside a visible neighbour, else the first in line.
    const auto withNeighbour = std::find_if(revealQueue_.cbegin(), revealQueue_.cend(),
                                            [this](const GraphNodePtr& node) { return visibleNeighbour(*node) != nullptr; });
    const qsizetype index = withNeighbour == revealQueue_.cend() ? 0 : withNeighbour - revealQueue_.cbegin();
    return revealQueue_.takeAt(index);
}

void GraphController::revealNode(const GraphNodePtr& node)
{
    const GraphNodePtr neighbour = visibleNeighbour(*node);
    const double u = drawCentred(random_, 0.5);
    const double v = drawCentred(random_, 0.5);
    node->position = neighbour ? neighbour->position + QPointF(kNeighbourSpread * u, kNeighbourSpread * v)
                               : QPointF(kFreeSpread * u, kFreeSpread * v);
    // The same two draws set offset and speed, so the node drifts straight away from its
    // neighbour.
    node->velocity = QPointF(kStartSpeed * u, kStartSpeed * v);
    node->reveal = kRevealStart;
    simulation_.nodes().append(node);
}

GraphNodePtr GraphController::visibleNeighbour(const GraphNode& node) const
{
    // A waiting node linked to itself is not its own neighbour, since its reveal is still 0.
    for (const GraphEdge& edge : simulation_.edges()) {
        if (edge.source.get() == &node && edge.target->reveal > 0)
            return edge.target;
        if (edge.target.get() == &node && edge.source->reveal > 0)
            return edge.source;
    }
    return nullptr;
}

void GraphController::beginDrag(GraphNode& node)
{
    // A target above zero keeps `tick` from going idle for as long as the node is held.
    simulation_.setAlphaTarget(kDragHeat);
    simulation_.reheat(kDragHeat);
    node.velocity = {};
    node.pinned = true;
    emit changed();
}

void GraphController::dragTo(GraphNode& node, QPointF point)
{
    // Coordinates count from the canvas centre, so these values serve as half the width and
    // height.
    const QPointF half = simulation_.center();
    node.position = QPointF(std::clamp(point.x(), -half.x(), half.x()), std::clamp(point.y(), -half.y(), half.y()));
    node.velocity = {};
    emit changed();
}

void GraphController::endDrag(GraphNode& node)
{
    simulation_.setAlphaTarget(0);
    node.pinned = false;
    emit changed();
}

} // namespace varnel::graphview_plus
