#include "knowledge_graph/graph/knowledge_graph.h"

#include "knowledge_graph/graph/knowledge_scratch_vector.h"

#include <QHash>
#include <QHashFunctions>
#include <array>
#include <bit>
#include <vector>

namespace varnel::knowledge_graph {

namespace {

const QList<qsizetype> noEdges;

// The accepted edges' identities, (source position, target position, relation number), in a flat table
// with one probe per edge. The hash takes the process's random seed: an outside graph file chooses its
// edges, so it must not be able to choose ones that all land in one slot.
class AcceptedEdgeKeys {
public:
    explicit AcceptedEdgeKeys(qsizetype count)
        : slots_(std::bit_ceil(std::size_t(std::max<qsizetype>(count, 8)) * 2)),
          shift_(64 - std::countr_zero(slots_.size())), seed_(QHashSeed::globalSeed())
    {
    }

    // True when the key was not there yet; it is there afterwards. At most `count` keys are added.
    bool add(quint32 source, quint32 target, quint32 relation)
    {
        quint64 hash = ((quint64(source) << 32) | target) ^ (quint64(relation) * 0xc2b2ae3d27d4eb4fu) ^ quint64(seed_);
        hash = (hash ^ (hash >> 31)) * 0x9e3779b97f4a7c15u;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = std::size_t(hash >> shift_);; slot = (slot + 1) & mask) {
            Slot& taken = slots_[slot];
            if (!taken.used) {
                taken = {source, target, relation, 1};
                return true;
            }
            if (taken.source == source && taken.target == target && taken.relation == relation)
                return false;
        }
    }

private:
    struct Slot {
        quint32 source = 0, target = 0, relation = 0, used = 0;
    };
    detail::KnowledgeScratchVector<Slot> slots_;
    int shift_;
    size_t seed_;
};

// Numbers for the relation texts in the order first met. Edges share a few relation texts, mostly
// the very same string data, so a small table of data pointers answers most edges without hashing
// the text.
class RelationNumbers {
public:
    quint32 of(const QString& relation)
    {
        Recent& recent = recent_[(quintptr(relation.constData()) >> 4) % recent_.size()];
        if (recent.data == relation.constData() && recent.size == relation.size())
            return recent.number;
        auto known = numbers_.constFind(relation);
        if (known == numbers_.cend()) {
            known = numbers_.insert(relation, quint32(texts_.size()));
            texts_.append(relation);
        }
        recent = {relation.constData(), relation.size(), *known};
        return *known;
    }
    const QString& text(quint32 number) const { return texts_.at(number); }

private:
    struct Recent {
        const QChar* data = nullptr;
        qsizetype size = -1;
        quint32 number = 0;
    };
    std::array<Recent, 64> recent_{};
    QList<QString> texts_;
    QHash<QString, quint32> numbers_;
};

struct AcceptedEdge {
    qsizetype input;
    quint32 source;
    quint32 target;
    quint32 relation;
};

} // namespace

KnowledgeNeighbor KnowledgeNeighbors::iterator::operator*() const
{
    const KnowledgeEdge& edge = graph_->edges().at(*at_);
    return {edge, edge.source == id_ ? edge.target : edge.source};
}

KnowledgeGraph::KnowledgeGraph(const QList<KnowledgeNode>& nodes, const QList<KnowledgeEdge>& edges,
                               GraphifyStatus graphify, std::optional<QString> graphifyVersion)
    : KnowledgeGraph(nodes, edges, graphify, std::move(graphifyVersion), 0, 0)
{
}

KnowledgeGraph::KnowledgeGraph(const QList<KnowledgeNode>& nodes, const QList<KnowledgeEdge>& edges,
                               GraphifyStatus graphify, std::optional<QString> graphifyVersion, qsizetype scopedNodes,
                               qsizetype scopedEdges)
    : KnowledgeGraph(QList<KnowledgeNode>(nodes), QList<KnowledgeEdge>(edges), graphify, std::move(graphifyVersion),
                     scopedNodes, scopedEdges)
{
}

KnowledgeGraph::KnowledgeGraph(QList<KnowledgeNode>&& nodes, QList<KnowledgeEdge>&& edges, GraphifyStatus graphify,
                               std::optional<QString> graphifyVersion, qsizetype scopedNodes, qsizetype scopedEdges,
                               std::span<const std::array<qint32, 2>> scopedEdgeNodes)
    : nodes_(std::move(nodes)), graphify_(graphify), graphifyVersion_(std::move(graphifyVersion))
{
    // The nodes are settled in place: positions below `kept` hold the nodes kept so far, and the
    // node at `input` moves down to the next free one when its id is new.
    const qsizetype given = nodes_.size();
    positions_.reserve(given);
    qsizetype kept = 0;
    // The first `scopedNodes` nodes take the positions below this one, and no later node does.
    qsizetype scopedPositions = 0;
    // Where each given node went, for the edges that name their nodes by where they were given.
    detail::KnowledgeScratchVector<qint32> positionOf(scopedEdgeNodes.empty() ? 0 : std::size_t(given));
    for (qsizetype input = 0; input < given; ++input) {
        const qsizetype position = positions_.insert(std::as_const(nodes_).at(input).id, kept, nodes_);
        if (!positionOf.empty())
            positionOf[std::size_t(input)] = qint32(position);
        if (position == kept) {
            if (input != kept)
                nodes_[kept] = std::move(nodes_[input]);
            ++kept;
        } else {
            nodes_[position] = std::move(nodes_[input]);
        }
        if (input < scopedNodes)
            scopedPositions = kept;
    }
    nodes_.resize(kept);
    nodes_.squeeze();

    // First which edges stay and how many each node gets, then every list at its final size.
    RelationNumbers relations;
    detail::KnowledgeScratchVector<AcceptedEdge> accepted;
    accepted.reserve(std::size_t(edges.size()));
    detail::KnowledgeScratchVector<qsizetype> degrees(std::size_t(nodes_.size()), 0);
    {
        AcceptedEdgeKeys seen(edges.size());
        for (qsizetype input = 0; input < edges.size(); ++input) {
            const KnowledgeEdge& edge = std::as_const(edges).at(input);
            qsizetype source = -1, target = -1;
            const std::array<qint32, 2> named = input < qsizetype(scopedEdgeNodes.size()) && input < scopedEdges
                ? scopedEdgeNodes[std::size_t(input)] : std::array<qint32, 2>{-1, -1};
            const auto scoped = [scopedNodes](qint32 node) { return node >= 0 && node < scopedNodes; };
            if (scoped(named[0]) && scoped(named[1])) {
                // Each names the first node with its id, so the two ids are equal only when these are.
                if (named[0] == named[1])
                    continue;
                source = positionOf[std::size_t(named[0])];
                target = positionOf[std::size_t(named[1])];
            } else {
                if (edge.source == edge.target)
                    continue;
                source = positions_.find(edge.source, nodes_);
                target = positions_.find(edge.target, nodes_);
                if (source < 0 || target < 0)
                    continue;
            }
            if (input < scopedEdges && (source >= scopedPositions || target >= scopedPositions))
                continue;
            const quint32 relation = relations.of(edge.relation);
            if (!seen.add(quint32(source), quint32(target), relation))
                continue;
            accepted.push_back({input, quint32(source), quint32(target), relation});
            ++degrees[std::size_t(source)];
            ++degrees[std::size_t(target)];
        }
    }

    // Reserved first, so that the list of lists is sized exactly rather than with room to grow.
    adjacency_.reserve(nodes_.size());
    adjacency_.resize(nodes_.size());
    for (qsizetype position = 0; position < nodes_.size(); ++position)
        adjacency_[position].reserve(degrees[std::size_t(position)]);
    // The accepted edges move down in place too. Each end and relation takes the text of its node and
    // of the relation's first edge; most already share it, and then nothing is written.
    const auto share = [](QString& text, const QString& shared) {
        if (text.constData() != shared.constData() || text.size() != shared.size())
            text = shared;
    };
    edges_ = std::move(edges);
    qsizetype index = 0;
    for (const AcceptedEdge& edge : accepted) {
        if (edge.input != index)
            edges_[index] = std::move(edges_[edge.input]);
        KnowledgeEdge& kept = edges_[index];
        share(kept.source, nodes_.at(edge.source).id);
        share(kept.target, nodes_.at(edge.target).id);
        share(kept.relation, relations.text(edge.relation));
        adjacency_[edge.source].append(index);
        adjacency_[edge.target].append(index);
        ++index;
    }
    edges_.resize(index);
    edges_.squeeze();
}

const QList<qsizetype>& KnowledgeGraph::adjacency(const QString& id) const
{
    const qsizetype position = positions_.find(id, nodes_);
    return position < 0 ? noEdges : adjacency_.at(position);
}

std::optional<KnowledgeNode> KnowledgeGraph::node(const QString& id) const
{
    const qsizetype position = positions_.find(id, nodes_);
    return position < 0 ? std::nullopt : std::optional<KnowledgeNode>(nodes_.at(position));
}

KnowledgeNeighbors KnowledgeGraph::neighbors(const QString& id) const { return {this, id, &adjacency(id)}; }

} // namespace varnel::knowledge_graph
