#include "knowledge_graph/graph/knowledge_graph.h"

#include <QSet>

namespace varnel::knowledge_graph {

namespace {

const QList<qsizetype> noEdges;

} // namespace

KnowledgeNeighbor KnowledgeNeighbors::iterator::operator*() const
{
    const KnowledgeEdge& edge = graph_->edges().at(*at_);
    return {edge, edge.source == id_ ? edge.target : edge.source};
}

KnowledgeGraph::KnowledgeGraph(const QList<KnowledgeNode>& nodes, const QList<KnowledgeEdge>& edges,
                               GraphifyStatus graphify, std::optional<QString> graphifyVersion)
    : graphify_(graphify), graphifyVersion_(std::move(graphifyVersion))
{
    nodes_.reserve(nodes.size());
    positions_.reserve(nodes.size());
    for (const KnowledgeNode& node : nodes) {
        const auto known = positions_.constFind(node.id);
        if (known != positions_.cend()) {
            nodes_[*known] = node;
            continue;
        }
        positions_.insert(node.id, nodes_.size());
        nodes_.append(node);
    }

    QSet<QString> accepted;
    accepted.reserve(edges.size());
    for (const KnowledgeEdge& edge : edges) {
        if (edge.source == edge.target || !positions_.contains(edge.source) || !positions_.contains(edge.target))
            continue;
        const QString key = edge.source + QChar(0) + edge.target + QChar(0) + edge.relation;
        if (accepted.contains(key))
            continue;
        accepted.insert(key);
        const qsizetype index = edges_.size();
        edges_.append(edge);
        adjacency_[edge.source].append(index);
        adjacency_[edge.target].append(index);
    }
}

const QList<qsizetype>& KnowledgeGraph::adjacency(const QString& id) const
{
    const auto found = adjacency_.constFind(id);
    return found == adjacency_.cend() ? noEdges : *found;
}

std::optional<KnowledgeNode> KnowledgeGraph::node(const QString& id) const
{
    const auto position = positions_.constFind(id);
    return position == positions_.cend() ? std::nullopt : std::optional<KnowledgeNode>(nodes_.at(*position));
}

KnowledgeNeighbors KnowledgeGraph::neighbors(const QString& id) const { return {this, id, &adjacency(id)}; }

} // namespace varnel::knowledge_graph
