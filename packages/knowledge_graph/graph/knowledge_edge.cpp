/*
 * Text and hash forms of an edge. Both use all four fields that equality compares, so equal edges
 * hash alike and edges differing only in confidence stay distinct.
 */
#include "knowledge_graph/graph/knowledge_edge.h"

namespace varnel::knowledge_graph {

QString KnowledgeEdge::toString() const
{
    return QStringLiteral("KnowledgeEdge(source: %1, target: %2, relation: %3, confidence: %4)")
        .arg(source, target, relation, knowledge_graph::toString(confidence));
}

size_t qHash(const KnowledgeEdge& edge, size_t seed)
{
    return qHashMulti(seed, edge.source, edge.target, edge.relation, int(edge.confidence));
}

void PrintTo(const KnowledgeEdge& edge, std::ostream* out) { *out << edge.toString().toStdString(); }

} // namespace varnel::knowledge_graph
