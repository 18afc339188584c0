#pragma once
// A project's knowledge as an immutable graph: nodes in first-seen order, accepted edges numbered in
// the order accepted, and for each node the indices of its edges (either direction). Built once and
// shared read-only as std::shared_ptr<const KnowledgeGraph>. A graph of a project holds a few hundred
// thousand edges for as long as the project is open, so each edge's ends share their nodes' id texts,
// the relations one text each, and the lists are sized exactly.

#include "knowledge_graph/graph/graphify_status.h"
#include "knowledge_graph/graph/knowledge_edge.h"
#include "knowledge_graph/graph/knowledge_id_table.h"
#include "knowledge_graph/graph/knowledge_node.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <iterator>
#include <optional>
#include <span>

namespace varnel::knowledge_graph {

// One step from a node: the edge and the node at its other end.
struct KnowledgeNeighbor {
    const KnowledgeEdge& edge;
    const QString& other;
};

class KnowledgeGraph;

// The neighbours of one node, produced one by one as they are walked.
class KnowledgeNeighbors {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = KnowledgeNeighbor;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = KnowledgeNeighbor;

        iterator() = default;
        iterator(const KnowledgeGraph* graph, QString id, QList<qsizetype>::const_iterator at)
            : graph_(graph), id_(std::move(id)), at_(at) {}
        KnowledgeNeighbor operator*() const;
        iterator& operator++() { ++at_; return *this; }
        iterator operator++(int) { iterator before = *this; ++at_; return before; }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        const KnowledgeGraph* graph_ = nullptr;
        QString id_;
        QList<qsizetype>::const_iterator at_{};
    };

    KnowledgeNeighbors(const KnowledgeGraph* graph, QString id, const QList<qsizetype>* indices)
        : graph_(graph), id_(std::move(id)), indices_(indices) {}
    iterator begin() const { return {graph_, id_, indices_->cbegin()}; }
    iterator end() const { return {graph_, id_, indices_->cend()}; }
    bool empty() const { return indices_->isEmpty(); }

private:
    const KnowledgeGraph* graph_;
    QString id_;
    const QList<qsizetype>* indices_;
};

class KnowledgeGraph {
public:
    // A later node with a known id replaces the value but keeps the earlier position. An edge is
    // dropped when it is a self-loop, an endpoint is not a node, or the same (source, target,
    // relation) was accepted before (the first one wins, whatever its confidence).
    explicit KnowledgeGraph(const QList<KnowledgeNode>& nodes = {}, const QList<KnowledgeEdge>& edges = {},
                            GraphifyStatus graphify = GraphifyStatus::absent,
                            std::optional<QString> graphifyVersion = std::nullopt);
    // As above, and an edge among the first `scopedEdges` is dropped too when an end is not the id of
    // one of the first `scopedNodes` nodes: the builder's one graph of the outside graph file's nodes
    // and edges followed by the documents' ones, in which an outside edge must join outside nodes.
    KnowledgeGraph(const QList<KnowledgeNode>& nodes, const QList<KnowledgeEdge>& edges, GraphifyStatus graphify,
                   std::optional<QString> graphifyVersion, qsizetype scopedNodes, qsizetype scopedEdges);
    // The same graph from lists it may take over: a builder's lists of a few hundred thousand values
    // then become the graph's without a copy of each value. `scopedEdgeNodes` may give, for the
    // first edges, the positions in `nodes` of the first nodes with their ends' ids (-1 for one not
    // known), which spares looking those ends up.
    KnowledgeGraph(QList<KnowledgeNode>&& nodes, QList<KnowledgeEdge>&& edges, GraphifyStatus graphify,
                   std::optional<QString> graphifyVersion, qsizetype scopedNodes, qsizetype scopedEdges,
                   std::span<const std::array<qint32, 2>> scopedEdgeNodes = {});

    // Every node once, in insertion order.
    const QList<KnowledgeNode>& nodes() const { return nodes_; }
    // The accepted edges; a position in this list is the edge's index.
    const QList<KnowledgeEdge>& edges() const { return edges_; }
    // The edge indices of a node, in edge order; empty for an unknown id.
    const QList<qsizetype>& adjacency(const QString& id) const;
    // The same for the node at `position` in nodes(), without looking the id up.
    const QList<qsizetype>& adjacencyAt(qsizetype position) const { return adjacency_.at(position); }
    GraphifyStatus graphify() const { return graphify_; }
    const std::optional<QString>& graphifyVersion() const { return graphifyVersion_; }

    bool isEmpty() const { return nodes_.isEmpty(); }
    qsizetype length() const { return nodes_.size(); }
    bool contains(const QString& id) const { return positions_.find(id, nodes_) >= 0; }
    std::optional<KnowledgeNode> node(const QString& id) const;
    qsizetype degree(const QString& id) const { return adjacency(id).size(); }
    // Nothing for an unknown id. The range refers to the graph, which must outlive it.
    KnowledgeNeighbors neighbors(const QString& id) const;

private:
    QList<KnowledgeNode> nodes_;
    detail::KnowledgeIdTable positions_;
    QList<KnowledgeEdge> edges_;
    // By node position.
    QList<QList<qsizetype>> adjacency_;
    GraphifyStatus graphify_;
    std::optional<QString> graphifyVersion_;
};

} // namespace varnel::knowledge_graph
