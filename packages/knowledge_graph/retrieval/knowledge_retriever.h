#pragma once
// Answers a free-text question (Korean or English) against a knowledge graph: the question's words
// reduced to forms the graph knows, every node scored with inverse-document-frequency weights, a few
// seeds, a walk from them that never continues through a hub, and a trace with up to six pieces of
// evidence. Synchronous and deterministic: every ranking ends its tie-break in the node id, so equal
// inputs give byte-equal traces.

#include "knowledge_graph/graph/knowledge_graph.h"
#include "knowledge_graph/retrieval/knowledge_search_index.h"
#include "knowledge_graph/trace/knowledge_trace.h"

#include <QString>
#include <functional>
#include <memory>

namespace varnel::knowledge_graph {

class KnowledgeRetriever {
public:
    // Seeds taken from the ranked list.
    static constexpr int maxSeeds = 3;
    // A further ranked seed needs at least this share of the best score.
    static constexpr double seedRatio = 0.2;
    static constexpr int maxNodes = 60;
    static constexpr int maxEvidence = 6;
    static constexpr qsizetype excerptLength = 480;

    // `depth` is clamped to 1..6; the trace reports the clamped value. The graph's index is made by
    // the loader that built the graph, or else at the first search of that graph, and kept while the
    // graph lives.
    static KnowledgeTrace search(const std::shared_ptr<const KnowledgeGraph>& graph, const QString& question,
                                 int depth = 2, KnowledgeTraversal traversal = KnowledgeTraversal::bfs);
};

namespace detail {

// How a search finds the entries whose texts contain a term.
using KnowledgeTermFinder = std::function<KnowledgeTermHits(const KnowledgeSearchIndex&, const QString&)>;

// The search on a given index of `graph` with a given way of finding terms (tests compare the index's
// runs with a plain test of every entry).
KnowledgeTrace searchKnowledgeGraph(const KnowledgeGraph& graph, KnowledgeSearchIndex& index, const QString& question,
                                    int depth, KnowledgeTraversal traversal, const KnowledgeTermFinder& find);

} // namespace detail

} // namespace varnel::knowledge_graph
