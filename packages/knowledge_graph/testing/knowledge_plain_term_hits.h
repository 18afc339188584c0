#pragma once
// The retriever's containment tests as written, one entry at a time: the reference that the index's
// runs must equal, in the suite and in the search benchmark.

#include "knowledge_graph/graph/knowledge_graph.h"
#include "knowledge_graph/retrieval/knowledge_search_index.h"

#include <memory>
#include <vector>

namespace varnel::knowledge_graph::testing {

// Takes the lower-cased labels and compact labels from the index (the index's tests compare them with
// QString::toLower) and lower-cases the graph's source files and texts with QString::toLower itself,
// once, as the index does not keep them. Cheap to copy: copies share the texts.
class PlainTermHits {
public:
    explicit PlainTermHits(const KnowledgeGraph& graph);
    detail::KnowledgeTermHits operator()(const detail::KnowledgeSearchIndex& index, const QString& term) const;

private:
    struct Texts {
        std::vector<QString> sources, texts;
    };
    std::shared_ptr<const Texts> texts_;
};

} // namespace varnel::knowledge_graph::testing
