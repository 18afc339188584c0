#include "knowledge_graph/graph/knowledge_graph.h"

#include <QSet>
#include <vector>

namespace varnel::knowledge_graph {

namespace {

const QList<qsizetype> noEdges;

// An accepted edge's identity: its ends by node position and its relation by number.
struct EdgeKey {
    qsizetype source;
    qsizetype target;
    qsizetype relation;

    bool operator==(const EdgeKey&) const = default;
};

size_t qHash(const EdgeKey& key, size_t seed = 0) { return qHashMulti(seed, key.source, key.target, key.relation); }

struct AcceptedEdge {
    qsizetype input;
    qsizetype source;
    qsizetype target;
    qsizetype relation;
};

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
    nodes_.squeeze();

    // First which edges stay and how many each node gets, then every list at its final size.
    QList<QString> relations;
    QHash<QString, qsizetype> relationNumbers;
    std::vector<AcceptedEdge> accepted;
    accepted.reserve(std::size_t(edges.size()));
    std::vector<qsizetype> degrees(std::size_t(nodes_.size()), 0);
    {
        QSet<EdgeKey> seen;
        seen.reserve(edges.size());
        for (qsizetype input = 0; input < edges.size(); ++input) {
            const KnowledgeEdge& edge = edges.at(input);
            if (edge.source == edge.target)
                continue;
            const auto source = positions_.constFind(edge.source);
            const auto target = positions_.constFind(edge.target);
            if (source == positions_.cend() || target == positions_.cend())
                continue;
            auto relation = relationNumbers.constFind(edge.relation);
            if (relation == relationNumbers.cend()) {
                relation = relationNumbers.insert(edge.relation, relations.size());
                relations.append(edge.relation);
            }
            const EdgeKey key{*source, *target, *relation};
            if (seen.contains(key))
                continue;
            seen.insert(key);
            accepted.push_back({input, key.source, key.target, key.relation});
            ++degrees[std::size_t(key.source)];
            ++degrees[std::size_t(key.target)];
        }
    }

    adjacency_.resize(nodes_.size());
    for (qsizetype position = 0; position < nodes_.size(); ++position)
        adjacency_[position].reserve(degrees[std::size_t(position)]);
    edges_.reserve(qsizetype(accepted.size()));
    for (const AcceptedEdge& edge : accepted) {
        const qsizetype index = edges_.size();
        edges_.append(KnowledgeEdge{nodes_.at(edge.source).id, nodes_.at(edge.target).id, relations.at(edge.relation),
                                    edges.at(edge.input).confidence});
        adjacency_[edge.source].append(index);
        adjacency_[edge.target].append(index);
    }
}

const QList<qsizetype>& KnowledgeGraph::adjacency(const QString& id) const
{
    const auto position = positions_.constFind(id);
    return position == positions_.cend() ? noEdges : adjacency_.at(*position);
}

std::optional<KnowledgeNode> KnowledgeGraph::node(const QString& id) const
{
    const auto position = positions_.constFind(id);
    return position == positions_.cend() ? std::nullopt : std::optional<KnowledgeNode>(nodes_.at(*position));
}

KnowledgeNeighbors KnowledgeGraph::neighbors(const QString& id) const { return {this, id, &adjacency(id)}; }

} // namespace varnel::knowledge_graph
