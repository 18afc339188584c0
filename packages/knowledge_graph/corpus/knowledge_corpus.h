#pragma once
// What the knowledge graph is made of: the project's Markdown documents and, when present, the
// outside code-graph tool's file.

#include "knowledge_graph/corpus/knowledge_source.h"
#include "knowledge_graph/graph/graphify_status.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace varnel::knowledge_graph {

struct KnowledgeCorpus {
    // Sorted by path in code-unit order.
    QList<KnowledgeSource> sources;
    // The graph file's bytes, checked as UTF-8: they are only ever parsed, never shown, so they are
    // not converted to text.
    std::optional<QByteArray> graphifyText;
    GraphifyStatus graphifyStatus = GraphifyStatus::absent;

    bool operator==(const KnowledgeCorpus&) const = default;
};

} // namespace varnel::knowledge_graph
