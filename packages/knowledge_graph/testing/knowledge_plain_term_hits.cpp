#include "knowledge_graph/testing/knowledge_plain_term_hits.h"

namespace varnel::knowledge_graph::testing {

detail::KnowledgeTermHits plainTermHits(const detail::KnowledgeSearchIndex& index, const QString& term)
{
    detail::KnowledgeTermHits hits;
    for (qsizetype i = 0; i < index.size(); ++i) {
        quint8 fields = 0;
        if (index.label(i).contains(term))
            fields |= detail::inLabel;
        if (index.compact(i).contains(term))
            fields |= detail::inCompact;
        if (index.source(i).contains(term))
            fields |= detail::inSource;
        if (index.text(i).contains(term))
            fields |= detail::inText;
        if (fields) {
            hits.entries.push_back(i);
            hits.fields.push_back(fields);
        }
    }
    return hits;
}

} // namespace varnel::knowledge_graph::testing
