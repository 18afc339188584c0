#pragma once
// The retriever's containment tests as written, one entry at a time: the reference that the index's
// runs must equal, in the suite and in the search benchmark.

#include "knowledge_graph/retrieval/knowledge_search_index.h"

namespace varnel::knowledge_graph::testing {

detail::KnowledgeTermHits plainTermHits(const detail::KnowledgeSearchIndex& index, const QString& term);

} // namespace varnel::knowledge_graph::testing
