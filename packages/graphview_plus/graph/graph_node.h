#pragma once
// One node of the graph view. Nodes are shared and mutable on purpose: the controller's simulation,
// its reveal queue and a caller's own motion all hold the same node, and a caller may overwrite its
// position. Coordinates are relative to the canvas centre, y growing downwards.

#include <QPointF>
#include <QString>
#include <memory>
#include <ostream>

namespace varnel::graphview_plus {

struct GraphNode {
    GraphNode(QString id, QString label, double radius, QPointF position = {})
        : id(std::move(id)), label(std::move(label)), radius(radius), position(position)
    {
    }

    QString id;
    QString label;
    double radius = 0;
    QPointF position;
    QPointF velocity;
    // Not moved by forces; keeps zero velocity.
    bool pinned = false;
    // 0: hidden, waiting to appear; below 1: fading in.
    double reveal = 0;

    QString toString() const;
};

using GraphNodePtr = std::shared_ptr<GraphNode>;

void PrintTo(const GraphNode& node, std::ostream* out);

} // namespace varnel::graphview_plus
