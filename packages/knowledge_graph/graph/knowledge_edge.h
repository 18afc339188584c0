#pragma once
// A link between two nodes of a knowledge graph: directed as stored, while the graph's adjacency
// treats it as undirected.

#include "base/enum_text.h"

#include <QHash>
#include <QString>
#include <ostream>

namespace varnel::knowledge_graph {

VARNEL_ENUM(KnowledgeConfidence, extracted, inferred, ambiguous)

struct KnowledgeEdge {
    QString source;
    QString target;
    QString relation;
    KnowledgeConfidence confidence = KnowledgeConfidence::extracted;

    bool operator==(const KnowledgeEdge&) const = default;
    QString toString() const;
};

size_t qHash(const KnowledgeEdge& edge, size_t seed = 0);
void PrintTo(const KnowledgeEdge& edge, std::ostream* out);

} // namespace varnel::knowledge_graph
