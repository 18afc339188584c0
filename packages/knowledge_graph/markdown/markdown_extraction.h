#pragma once
// The graph material of one Markdown file.

#include "knowledge_graph/graph/knowledge_edge.h"
#include "knowledge_graph/graph/knowledge_node.h"
#include "knowledge_graph/markdown/markdown_mention.h"

#include <QList>

namespace varnel::knowledge_graph {

struct MarkdownExtraction {
    // The page first, then each heading in file order.
    QList<KnowledgeNode> nodes;
    // "contains" edges of the outline and "references" edges to other pages, in the order found.
    QList<KnowledgeEdge> edges;
    QList<MarkdownMention> mentions;
};

} // namespace varnel::knowledge_graph
