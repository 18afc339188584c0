#pragma once
// The force layout of the visible nodes: repulsion, link springs, gravity and overlap separation on
// a canvas of ±center. It cools from `alpha` 1 towards `alphaTarget` and stops moving once cold, so
// a caller ticking it every frame does no work at rest. Ticks come only from the caller.

#include "graphview_plus/graph/graph_edge.h"
#include "graphview_plus/graph/uniform_random.h"

#include <QList>
#include <QPointF>

namespace varnel::graphview_plus {

class GraphSimulation {
public:
    static constexpr double kAlphaDecay = 0.0228;
    static constexpr double kAlphaMin = 0.001;
    static constexpr double kVelocityRetention = 0.6;
    static constexpr double kRepulsion = 320;
    static constexpr double kDegreeWeight = 0.15;
    static constexpr double kRepulsionFloor = 400;
    static constexpr double kRepulsionReach = 375;
    static constexpr double kLinkStrength = 0.9;
    static constexpr double kMinLinkLength = 150;
    static constexpr double kLinkMargin = 16 + 30;
    static constexpr double kGravity = 0.003;
    static constexpr double kOverlapMargin = 16;
    static constexpr double kOverlapJitter = 0.2;
    static constexpr double kCoincidenceJitter = 0.0005;

    explicit GraphSimulation(UniformRandom random = defaultUniformRandom());

    // The visible nodes, in the order they became visible.
    const QList<GraphNodePtr>& nodes() const { return nodes_; }
    QList<GraphNodePtr>& nodes() { return nodes_; }
    const QList<GraphEdge>& edges() const { return edges_; }
    void setEdges(QList<GraphEdge> edges) { edges_ = std::move(edges); }

    // The canvas centre in canvas coordinates, and so the half extents that positions stay within.
    QPointF center() const { return center_; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    double alphaTarget() const { return alphaTarget_; }
    void setAlphaTarget(double target) { alphaTarget_ = target; }

    // One step of the layout; false when the simulation has cooled down and nothing moved.
    bool tick();
    void reheat(double value);

private:
    QPointF separation(const GraphNode& from, const GraphNode& to) const;
    QPointF coincidenceJitter() const;
    void repel(const QHash<const GraphNode*, int>& degrees);
    void pullLinks(const QHash<const GraphNode*, int>& degrees);
    void applyGravity();
    void recentre();
    void separateOverlaps();
    void clampToBounds();

    UniformRandom random_;
    QList<GraphNodePtr> nodes_;
    QList<GraphEdge> edges_;
    QPointF center_{424, 390};
    double alpha_ = 1;
    double alphaTarget_ = 0;
};

} // namespace varnel::graphview_plus
