/*
 * Scans the entries one by one and records, as bits, which of four fields contain a term. The
 * constructor lower-cases source files and texts in node order, and the search reads labels from
 * the index, so entry i of the index must be node i of the graph.
 */
#include "knowledge_graph/testing/knowledge_plain_term_hits.h"

namespace varnel::knowledge_graph::testing {

PlainTermHits::PlainTermHits(const KnowledgeGraph& graph)
{
    auto texts = std::make_shared<Texts>();
    for (const KnowledgeNode& node : graph.nodes()) {
        texts->sources.push_back(node.sourceFile.value_or(QString()).toLower());
        texts->texts.push_back(node.rationale.toLower());
    }
    texts_ = std::move(texts);
}

// The comparison is case-sensitive over lower-cased text, so the term must be lower-cased already.
// An empty term matches all fields.
detail::KnowledgeTermHits PlainTermHits::operator()(const detail::KnowledgeSearchIndex& index, const QString& term) const
{
    detail::KnowledgeTermHits hits;
    for (qsizetype i = 0; i < index.size(); ++i) {
        quint8 fields = 0;
        if (index.label(i).contains(term))
            fields |= detail::inLabel;
        if (index.compact(i).contains(term))
            fields |= detail::inCompact;
        if (texts_->sources[std::size_t(i)].contains(term))
            fields |= detail::inSource;
        if (texts_->texts[std::size_t(i)].contains(term))
            fields |= detail::inText;
        // Entries without a match are left out, so the two lists stay parallel and the positions
        // ascend.
        if (fields) {
            hits.entries.push_back(i);
            hits.fields.push_back(fields);
        }
    }
    return hits;
}

} // namespace varnel::knowledge_graph::testing
