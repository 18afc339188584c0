#pragma once
// The graph view's controller: the current graph on a fixed 848 × 780 canvas, the paced reveal of
// new nodes next to a visible neighbour, dragging, and an optional force layout. It owns the nodes
// of the current graph (shared with the simulation and with whoever animates them) and reports each
// change that a view repaints from through `changed`, synchronously, once per operation.

#include "graphview_plus/graph/graph_link.h"
#include "graphview_plus/graph/graph_simulation.h"

#include <QHash>
#include <QObject>
#include <QSizeF>

namespace varnel::graphview_plus {

class GraphController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool physicsEnabled READ physicsEnabled WRITE setPhysicsEnabled NOTIFY changed)

public:
    static constexpr QSizeF kCanvasSize{848, 780};

    explicit GraphController(UniformRandom random = defaultUniformRandom(), QObject* parent = nullptr);

    QSizeF canvasSize() const { return kCanvasSize; }
    GraphSimulation& simulation() { return simulation_; }
    const GraphSimulation& simulation() const { return simulation_; }
    // Every node of the current graph, visible or queued.
    const QHash<QString, GraphNodePtr>& nodesById() const { return nodesById_; }
    // Nodes waiting to appear, in graph order.
    const QList<GraphNodePtr>& revealQueue() const { return revealQueue_; }
    int revealCountdown() const { return revealCountdown_; }
    bool physicsEnabled() const { return physicsEnabled_; }
    void setPhysicsEnabled(bool enabled);

    GraphNodePtr nodeById(const QString& id) const;
    // Replaces the graph. A node whose id was visible before takes over the old node's place,
    // motion, reveal and pin and stays visible; every other node waits in the reveal queue.
    void setGraph(const QList<GraphLink>& links, const QList<GraphNodePtr>& nodes);
    // One animation step: the reveal, then the layout when physics is on.
    void step();
    // One reveal tick; true when anything changed.
    bool revealStep();

    void beginDrag(GraphNode& node);
    // Moves the node to `point`, kept on the canvas.
    void dragTo(GraphNode& node, QPointF point);
    void endDrag(GraphNode& node);

signals:
    void changed();

private:
    GraphNodePtr visibleNeighbour(const GraphNode& node) const;
    GraphNodePtr takeNextToReveal();
    void revealNode(const GraphNodePtr& node);

    UniformRandom random_;
    GraphSimulation simulation_;
    QHash<QString, GraphNodePtr> nodesById_;
    QList<GraphNodePtr> revealQueue_;
    int revealCountdown_ = 0;
    bool physicsEnabled_ = true;
};

} // namespace varnel::graphview_plus
